#pragma once

#include <optional>
#include <string>
#include <windows.h>

// The system's open or save dialog. filters: "Name\0pattern\0…\0";
// extension: what a bare name is given. Nothing when cancelled.
std::optional<std::u16string> ask_file(HWND owner, bool save, const char16_t* title,
                                       const std::u16string& filters, const wchar_t* extension);

// The system's print dialog for copies of one page. When chosen, the
// printer's settings, for a print order to own; otherwise cancelled, or
// no printer to choose (no_printer).
struct printer_choice {
  bool chosen = false;
  bool no_printer = false;
  HGLOBAL devmode = nullptr;
  HGLOBAL devnames = nullptr;
};
printer_choice ask_printer(HWND owner);
