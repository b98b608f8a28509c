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

DWORD write_all(HANDLE file, const void* data, std::size_t size, bool durable) {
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
  if (durable && !FlushFileBuffers(file))
    return GetLastError();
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

DWORD write_atomically(const std::wstring& path, const void* data, std::size_t size, bool durable) {
  if (path.empty())
    return ERROR_INVALID_NAME;
  const std::wstring folder = folder_of(path);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return ERROR_PATH_NOT_FOUND;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return ERROR_DIRECTORY;
  if (not_a_file(path))
    return ERROR_BAD_FILE_TYPE;

  // A name of our own, created new so that it is nobody else's. (Wine's
  // GetTempFileName reports success for a file it could not create.)
  const std::wstring base =
      (folder.back() == L'\\' || folder.back() == L'/' ? folder : folder + L"\\") + L"~quendle-" +
      std::to_wstring(GetCurrentProcessId()) + L"-";
  std::wstring temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temp = base + std::to_wstring(++counter) + L".tmp";
    file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      return GetLastError();
  }
  if (file == INVALID_HANDLE_VALUE)
    return ERROR_FILE_EXISTS;
  DWORD error = write_all(file, data, size, durable);
  if (!CloseHandle(file) && error == ERROR_SUCCESS)
    error = GetLastError();
  if (error == ERROR_SUCCESS &&
      !MoveFileExW(temp.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0)))
    error = GetLastError();
  if (error != ERROR_SUCCESS)
    DeleteFileW(temp.c_str());
  return error;
}
