#pragma once

#include <string>
#include <windows.h>

// Writes a whole file or nothing: the bytes go to a temporary file in the
// target's own folder, which then replaces the target in one rename. A
// failed write (no permission, disk full, a missing folder) removes the
// temporary file and leaves whatever stood at the path untouched. A file
// replaced keeps its attributes, ACL and creation time (ReplaceFileW); a
// symbolic link is followed and its target replaced.
// Returns ERROR_SUCCESS or the Windows error that stopped it;
// ERROR_BAD_FILE_TYPE when a folder or a device stands at the path,
// ERROR_FILE_READ_ONLY for a file marked read-only, which is refused.
// durable also flushes the data to the disk before the rename, so that
// even a power cut finds the old file or the whole new one; a batch of
// thousands of files goes without it (a flush a file multiplies its time),
// and a cut may then leave a file of the right name with no content.
DWORD write_atomically(const std::wstring& path, const void* data, std::size_t size,
                       bool durable = true);

// What a write replaces: the path once symbolic links are followed (the
// link stays a link, its target takes the new content) and the file there.
struct atomic_target {
  std::wstring path;
  bool exists = false;
  DWORD attributes = 0;
};

// The same, for a file written as it is made: the temporary file opened
// first, the bytes appended as they come, then the same replacement. An
// error sticks: later appends are skipped and commit returns it. Destroyed
// without commit, it deletes the temporary file.
class atomic_file {
public:
  explicit atomic_file(const std::wstring& path, bool durable = true);
  ~atomic_file();
  atomic_file(const atomic_file&) = delete;
  atomic_file& operator=(const atomic_file&) = delete;

  DWORD append(const void* data, std::size_t size);
  DWORD commit();

private:
  DWORD open();

  std::wstring path_, temp_;
  bool durable_;
  atomic_target target_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  DWORD error_ = ERROR_SUCCESS;
};
