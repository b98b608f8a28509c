// The Windows program's atomic writer, case by case, under Wine.
// usage: atomic_file_test.exe FOLDER [FULL_FOLDER]
// FOLDER is empty but for real\t.svg and the symbolic link link.svg to it,
// which the script makes; FULL_FOLDER, when given, is a full disk holding
// kept.pdf ("the old file"). Prints a line a case, exits 1 if one failed.

#include "win32/atomic_file.h"
#include "win32/symbol_files.h"

#include <cstdio>
#include <string>
#include <windows.h>

namespace {

// Raised by check alone; wmain turns it into the exit status at the end, so a failed case does not
// stop the later ones.
int failures = 0;

void check(bool ok, const char* name, const std::string& detail = {}) {
  std::printf("%s %s%s%s\n", ok ? "ok" : "FAIL", name, detail.empty() ? "" : ": ", detail.c_str());
  if (!ok)
    ++failures;
}

// A file that cannot be opened reads as "(none)", so a missing file is told from an empty one.
std::string read(const std::wstring& path) {
  HANDLE f =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE)
    return "(none)";
  std::string bytes;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0)
    bytes.append(buf, got);
  CloseHandle(f);
  return bytes;
}

// Makes the old file directly, without the writer under test, so that a case does not depend on
// what it checks.
void put(const std::wstring& path, const std::string& content) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD done = 0;
  WriteFile(f, content.data(), DWORD(content.size()), &done, nullptr);
  CloseHandle(f);
}

// Gives back the writer's Win32 error code, which the cases compare and print.
DWORD write(const std::wstring& path, const std::string& content, bool durable = false) {
  return write_atomically(path, content.data(), content.size(), durable);
}

// The temporary files a write might have left in a folder.
int leftovers(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((folder + L"\\~quendle-*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE)
    return 0;
  // FindFirstFileW has already found one file, so it is counted before the next is asked for.
  int n = 0;
  do
    ++n;
  while (FindNextFileW(h, &found));
  FindClose(h);
  return n;
}

std::string number(DWORD n) { return std::to_string(n); }

// One of the threads writing into one folder at once: every file new, then
// replaced.
struct writer_thread {
  // The start of each path, not just a folder: it ends in the thread's number and a dash, and
  // write_many adds the file's number.
  std::wstring folder;
  // Written by its own thread only and read after all have ended, so it needs no lock.
  int failed = 0;
};

DWORD WINAPI write_many(void* argument) {
  auto* w = static_cast<writer_thread*>(argument);
  // Round 0 makes the 40 files and round 1 replaces them, 80 writes a thread; each file should end
  // up holding "1".
  for (int round = 0; round < 2; ++round)
    for (int f = 0; f < 40; ++f)
      if (write(w->folder + std::to_wstring(f), std::to_string(round)) != ERROR_SUCCESS)
        ++w->failed;
  return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: atomic_file_test FOLDER [FULL_FOLDER]\n");
    // A wrong call exits 2, apart from the 1 of a failed case.
    return 2;
  }
  const std::wstring dir = argv[1];

  DWORD e = write(dir + L"\\new.svg", "<svg/>");
  DWORD d = write(dir + L"\\durable.svg", "<svg/>", true);
  check(e == ERROR_SUCCESS && d == ERROR_SUCCESS && read(dir + L"\\new.svg") == "<svg/>" &&
            read(dir + L"\\durable.svg") == "<svg/>",
        "a new file is written whole", number(e) + " " + number(d));

  put(dir + L"\\hidden.svg", "old");
  SetFileAttributesW((dir + L"\\hidden.svg").c_str(),
                     FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  e = write(dir + L"\\hidden.svg", "new");
  const DWORD attributes = GetFileAttributesW((dir + L"\\hidden.svg").c_str());
  check(e == ERROR_SUCCESS && read(dir + L"\\hidden.svg") == "new" &&
            (attributes & FILE_ATTRIBUTE_HIDDEN),
        "a replaced file keeps its attributes", number(e) + " attributes " + number(attributes));

  put(dir + L"\\ro.svg", "old");
  // Set after put, which could not open a read-only file for writing.
  SetFileAttributesW((dir + L"\\ro.svg").c_str(), FILE_ATTRIBUTE_READONLY);
  e = write(dir + L"\\ro.svg", "new");
  check(e == ERROR_FILE_READ_ONLY && read(dir + L"\\ro.svg") == "old",
        "a read-only file is refused and kept", number(e));
  // The same refusal through write_bytes, which answers with a text for the user. Both string
  // types hold 16-bit units on Windows, so the path is copied unit by unit.
  const std::u16string said =
      write_bytes(std::u16string(dir.begin(), dir.end()) + u"\\ro.svg", {'n', 'e', 'w'});
  check(said.find(u"il file \u00E8 di sola lettura") != std::u16string::npos, "its reason is said");

  CreateDirectoryW((dir + L"\\folder.svg").c_str(), nullptr);
  e = write(dir + L"\\folder.svg", "x");
  check(e == ERROR_BAD_FILE_TYPE, "a folder is refused", number(e));
  // NUL is a device name, so no folder is put before it.
  e = write(L"NUL", "x");
  check(e == ERROR_BAD_FILE_TYPE, "a device is refused", number(e));

  e = write(dir + L"\\none\\x.svg", "x");
  check(e == ERROR_PATH_NOT_FOUND, "a missing folder is named", number(e));

  e = write(dir + L"\\link.svg", "through the link");
  // Read by the target's own path: had the link itself been replaced by a file, real\t.svg would
  // still hold its old content.
  check(e == ERROR_SUCCESS && read(dir + L"\\real\\t.svg") == "through the link",
        "a symbolic link is followed, its target replaced", number(e));

  CreateDirectoryW((dir + L"\\threads").c_str(), nullptr);
  writer_thread writers[4];
  HANDLE threads[4];
  for (int t = 0; t < 4; ++t) {
    // Thread 3 gets "...\threads\3-" and writes 3-0 to 3-39: the threads share the folder but no
    // file, so only the temporary files could collide.
    writers[t].folder = dir + L"\\threads\\" + std::to_wstring(t) + L"-";
    threads[t] = CreateThread(nullptr, 0, write_many, &writers[t], 0, nullptr);
  }
  // The writers live on this stack and their counts are read below, so every thread must have
  // ended first.
  WaitForMultipleObjects(4, threads, TRUE, INFINITE);
  int failed = 0;
  for (int t = 0; t < 4; ++t) {
    CloseHandle(threads[t]);
    failed += writers[t].failed;
  }
  // 3-39 is the last file of the last writer; "1" in it shows that the replacing round got
  // through.
  check(failed == 0 && leftovers(dir + L"\\threads") == 0 && read(dir + L"\\threads\\3-39") == "1",
        "threads writing into one folder all land whole", std::to_string(failed) + " failed");

  if (argc > 2) {
    const std::wstring full = argv[2];
    e = write(full + L"\\kept.pdf", std::string(16384, 'n'));
    const DWORD n = write(full + L"\\new.png", std::string(16384, 'n'));
    // Windows has two codes for a full disk and either will do. The old content must survive the
    // failed replacement, and new.png is judged by its absence, its code n only being printed.
    check((e == ERROR_DISK_FULL || e == ERROR_HANDLE_DISK_FULL) &&
              read(full + L"\\kept.pdf") == "the old file" && leftovers(full) == 0 &&
              GetFileAttributesW((full + L"\\new.png").c_str()) == INVALID_FILE_ATTRIBUTES,
          "a full disk keeps the old file and leaves nothing", number(e) + " " + number(n));
  }

  // Comes last to cover every case above that wrote straight into this folder; the search does not
  // go into subfolders, which is why threads was counted on its own.
  check(leftovers(dir) == 0, "no temporary file is left");
  return failures == 0 ? 0 : 1;
}
