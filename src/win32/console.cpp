/*
 * Settles at construction where output and errors go, then sends both through write, which picks
 * the encoding for the kind of handle. A handle that stays unusable makes write return false,
 * which out passes on and err drops.
 */
#include "win32/console.h"

#include <string>

namespace {

// GetStdHandle gives null when there is no handle and INVALID_HANDLE_VALUE when it fails.
bool usable(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }

} // namespace

console::console() : out_(GetStdHandle(STD_OUTPUT_HANDLE)), err_(GetStdHandle(STD_ERROR_HANDLE)) {
  if (usable(out_) && usable(err_))
    return;
  // Started from a console without redirection: a GUI program has no
  // handles of its own, so it borrows its parent's console.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    conout_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (usable(conout_)) {
      // With stdout alone redirected to a file, out_ keeps the file and err_ gets the console.
      if (!usable(out_))
        out_ = conout_;
      if (!usable(err_))
        err_ = conout_;
    }
  }
}

console::~console() {
  if (usable(conout_))
    CloseHandle(conout_);
}

bool console::out(const std::u16string& text) { return write(out_, text); }
void console::err(const std::u16string& line) { write(err_, line + u"\n"); }

bool console::write(HANDLE h, const std::u16string& text) {
  if (!usable(h))
    return false;
  if (text.empty())
    return true;
  DWORD mode = 0, done = 0;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int n = static_cast<int>(text.size());
  // GetConsoleMode fails on a file or a pipe, which is how the two are told apart.
  if (GetConsoleMode(h, &mode)) {
    // A console shows UTF-16 whatever its code page.
    return WriteConsoleW(h, wide, static_cast<DWORD>(n), &done, nullptr) && done == DWORD(n);
  }
  // The first call measures, the second fills: "è" is one unit here but two bytes in UTF-8.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, n, nullptr, 0, nullptr, nullptr);
  if (size <= 0)
    return false;
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, n, utf8.data(), size, nullptr, nullptr);
  return WriteFile(h, utf8.data(), static_cast<DWORD>(utf8.size()), &done, nullptr) &&
         done == utf8.size();
}
