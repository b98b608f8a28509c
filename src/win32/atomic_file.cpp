#include "win32/atomic_file.h"

namespace {

// The folder a path names its file in; "." for a bare file name.
std::wstring folder_of(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) {
    // "C:name" is relative to C:'s current folder.
    if (path.size() >= 2 && path[1] == L':')
      return path.substr(0, 2) + L".";
    return L".";
  }
  if (slash == 0 || (slash == 2 && path[1] == L':'))
    return path.substr(0, slash + 1); // the root itself
  return path.substr(0, slash);
}

DWORD write_all(HANDLE file, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const DWORD chunk = size > (1u << 20) ? (1u << 20) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr))
      return GetLastError();
    if (written == 0)
      return ERROR_WRITE_FAULT;
    p += written;
    size -= written;
  }
  return ERROR_SUCCESS;
}

// A folder, a device (NUL, COM1) or a pipe standing at the path: a file
// must not replace it.
bool not_a_file(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return true;
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  return type != FILE_TYPE_DISK;
}

} // namespace

atomic_file::atomic_file(const std::wstring& path, bool durable) : path_(path), durable_(durable) {
  error_ = open();
}

atomic_file::~atomic_file() {
  if (file_ != INVALID_HANDLE_VALUE) {
    CloseHandle(file_);
    DeleteFileW(temp_.c_str());
  }
}

DWORD atomic_file::open() {
  if (path_.empty())
    return ERROR_INVALID_NAME;
  const std::wstring folder = folder_of(path_);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return ERROR_PATH_NOT_FOUND;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return ERROR_DIRECTORY;
  if (not_a_file(path_))
    return ERROR_BAD_FILE_TYPE;

  // A name of our own, created new so that it is nobody else's. (Wine's
  // GetTempFileName reports success for a file it could not create.)
  const std::wstring base =
      (folder.back() == L'\\' || folder.back() == L'/' ? folder : folder + L"\\") + L"~quendle-" +
      std::to_wstring(GetCurrentProcessId()) + L"-";
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100 && file_ == INVALID_HANDLE_VALUE; ++attempt) {
    temp_ = base + std::to_wstring(++counter) + L".tmp";
    file_ = CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    if (file_ == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      return GetLastError();
  }
  if (file_ == INVALID_HANDLE_VALUE)
    return ERROR_FILE_EXISTS;
  return ERROR_SUCCESS;
}

DWORD atomic_file::append(const void* data, std::size_t size) {
  if (error_ == ERROR_SUCCESS)
    error_ = write_all(file_, data, size);
  return error_;
}

DWORD atomic_file::commit() {
  if (error_ != ERROR_SUCCESS)
    return error_;
  if (durable_ && !FlushFileBuffers(file_))
    error_ = GetLastError();
  if (!CloseHandle(file_) && error_ == ERROR_SUCCESS)
    error_ = GetLastError();
  file_ = INVALID_HANDLE_VALUE;
  if (error_ == ERROR_SUCCESS &&
      !MoveFileExW(temp_.c_str(), path_.c_str(),
                   MOVEFILE_REPLACE_EXISTING | (durable_ ? MOVEFILE_WRITE_THROUGH : 0)))
    error_ = GetLastError();
  if (error_ != ERROR_SUCCESS)
    DeleteFileW(temp_.c_str());
  return error_;
}

DWORD write_atomically(const std::wstring& path, const void* data, std::size_t size, bool durable) {
  atomic_file file(path, durable);
  file.append(data, size);
  return file.commit();
}
