#include "win32/atomic_file.h"

#include "model/whole_number.h"

// The calls a file costs, and what each buys:
//   CreateFileW + GetFileType + GetFileInformationByHandle +
//   GetFinalPathNameByHandleW on an old file: that it is a file, not read-
//   only, its attributes, and the file behind a symbolic link;
//   GetFileAttributesW: that the folder is there;
//   CreateFileW, WriteFile, CloseHandle: the temporary file;
//   MoveFileExW for a new name (the one rename), ReplaceFileW over an old
//   file (the replacement that keeps its attributes, ACL and creation
//   time). durable adds FlushFileBuffers and write-through.
// Wine's ReplaceFileW moves the old file aside before it moves the new one
// in: there, for a moment, the name holds nothing.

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
  const std::wstring folder = path.substr(0, slash);
  // The root itself: "\", "C:\", "\\?\C:\".
  if (folder.empty() || folder.back() == L':')
    return path.substr(0, slash + 1);
  return folder;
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

// ERROR_SUCCESS, or why the path must not be written: a folder, a device
// (NUL, COM1) or a pipe stands there, or a read-only file.
DWORD find_target(const std::wstring& path, atomic_target& t) {
  t.path = path;
  HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // Nothing there, or nothing we may look at: the write itself tells.
    t.attributes = GetFileAttributesW(path.c_str());
    t.exists = t.attributes != INVALID_FILE_ATTRIBUTES;
  } else {
    BY_HANDLE_FILE_INFORMATION info;
    const bool disk = GetFileType(h) == FILE_TYPE_DISK;
    if (!disk || !GetFileInformationByHandle(h, &info)) {
      CloseHandle(h);
      return ERROR_BAD_FILE_TYPE;
    }
    t.exists = true;
    t.attributes = info.dwFileAttributes;
    wchar_t final_path[MAX_PATH * 4];
    const DWORD n = GetFinalPathNameByHandleW(h, final_path, MAX_PATH * 4, FILE_NAME_NORMALIZED);
    if (n > 0 && n < MAX_PATH * 4)
      t.path.assign(final_path, n);
    CloseHandle(h);
  }
  if (!t.exists)
    return ERROR_SUCCESS;
  if (t.attributes & FILE_ATTRIBUTE_DIRECTORY)
    return ERROR_BAD_FILE_TYPE;
  // Refused as Notepad refuses it, whatever the ACL would allow.
  if (t.attributes & FILE_ATTRIBUTE_READONLY)
    return ERROR_FILE_READ_ONLY;
  return ERROR_SUCCESS;
}

// The temporary file's name, unique in the process (the window's thread
// and a print worker may both write).
volatile LONG temporary_count = 0;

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
  if (const DWORD refused = find_target(path_, target_); refused != ERROR_SUCCESS)
    return refused;
  const std::wstring folder = folder_of(target_.path);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return ERROR_PATH_NOT_FOUND;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return ERROR_DIRECTORY;

  // A name of our own, created new so that it is nobody else's. (Wine's
  // GetTempFileName reports success for a file it could not create.) It
  // carries the old file's attributes from the start, which ReplaceFileW
  // keeps anyway and Wine's does not.
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD new_attributes = target_.exists && (target_.attributes & kept)
                                   ? target_.attributes & kept
                                   : FILE_ATTRIBUTE_NORMAL;
  const auto wide_digits = [](unsigned long long n) {
    const std::u16string digits = digits_of(n);
    return std::wstring(digits.begin(), digits.end());
  };
  const std::wstring base =
      (folder.back() == L'\\' || folder.back() == L'/' ? folder : folder + L"\\") + L"~quendle-" +
      wide_digits(GetCurrentProcessId()) + L"-";
  for (int attempt = 0; attempt < 100 && file_ == INVALID_HANDLE_VALUE; ++attempt) {
    temp_ = base + wide_digits(static_cast<unsigned long>(InterlockedIncrement(&temporary_count))) +
            L".tmp";
    file_ =
        CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, new_attributes, nullptr);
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

  // A name made or removed since it was looked at is taken the other way.
  bool replace = target_.exists;
  for (int attempt = 0; attempt < 2 && error_ == ERROR_SUCCESS; ++attempt) {
    const bool done =
        replace ? ReplaceFileW(target_.path.c_str(), temp_.c_str(), nullptr, 0, nullptr, nullptr)
                : MoveFileExW(temp_.c_str(), target_.path.c_str(),
                              durable_ ? MOVEFILE_WRITE_THROUGH : 0);
    if (done)
      return ERROR_SUCCESS;
    error_ = GetLastError();
    if (replace && error_ == ERROR_FILE_NOT_FOUND)
      replace = false;
    else if (!replace && (error_ == ERROR_ALREADY_EXISTS || error_ == ERROR_FILE_EXISTS))
      replace = true;
    else
      break;
    error_ = ERROR_SUCCESS;
  }
  // ReplaceFileW's failures all leave the old file at its name.
  DeleteFileW(temp_.c_str());
  if (error_ == ERROR_SUCCESS)
    error_ = ERROR_WRITE_FAULT;
  return error_;
}

DWORD write_atomically(const std::wstring& path, const void* data, std::size_t size, bool durable) {
  atomic_file file(path, durable);
  file.append(data, size);
  return file.commit();
}
