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
