#include "win32/platform_commands.h"

#include "messages/messages.h"
#include "messages/texts.h"
#include "model/utf8.h"
#include "win32/gdi_color.h"
#include "win32/label_printing.h"
#include "win32/print_worker.h"
#include "win32/symbol_files.h"
#include "win32/user_locale.h"

#include <objbase.h>
#include <vector>
#include <windows.h>
#include <winspool.h>

namespace {

std::wstring wide(const std::string& name) {
  const std::u16string s = utf8::names(name);
  return {s.begin(), s.end()};
}

// A printer's device context with its settings and the copies asked for,
// on a sheet's paper when one is given.
HDC printer_dc(const std::wstring& name, int copies, const label_template* sheet = nullptr) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &printer, nullptr))
    return nullptr;
  HDC dc = nullptr;
  auto* device = const_cast<wchar_t*>(name.c_str());
  const LONG size = DocumentPropertiesW(nullptr, printer, device, nullptr, nullptr, 0);
  if (size > 0) {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(size));
    auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
    if (DocumentPropertiesW(nullptr, printer, device, mode, nullptr, DM_OUT_BUFFER) == IDOK) {
      mode->dmCopies = static_cast<short>(copies);
      mode->dmFields |= DM_COPIES;
      if (copies > 1) {
        mode->dmCollate = DMCOLLATE_TRUE;
        mode->dmFields |= DM_COLLATE;
      }
      if (sheet)
        ask_paper(*mode, *sheet);
      DocumentPropertiesW(nullptr, printer, device, mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
      dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, mode);
    }
  }
  if (!dc)
    dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
  ClosePrinter(printer);
  return dc;
}

} // namespace

platform_commands::platform_commands() {
  // COM once for the whole run: PNG files go through WIC.
  com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

platform_commands::~platform_commands() {
  if (com_)
    CoUninitialize();
}

std::u16string platform_commands::upper(const std::u16string& text) {
  return upper_by_user_locale(text);
}

std::optional<std::string> platform_commands::read_file(const std::string& path) {
  HANDLE f = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE)
    return std::nullopt;
  std::string bytes;
  char buf[65536];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(f, buf, sizeof buf, &got, nullptr)) && got > 0)
    bytes.append(buf, got);
  CloseHandle(f);
  if (!ok)
    return std::nullopt;
  return bytes;
}

std::u16string platform_commands::write_file(const std::string& path, const std::string& bytes,
                                             bool durable) {
  return write_bytes(utf8::names(path), {bytes.begin(), bytes.end()}, durable);
}

std::unique_ptr<file_sink> platform_commands::open_file(const std::string& path) {
  return streamed_file_at(utf8::names(path));
}

std::string platform_commands::image_bytes(file_format format, const symbol_drawing& symbol,
                                           int dpi) {
  const std::vector<unsigned char> bytes = symbol_file_bytes(symbol, format, dpi);
  return {bytes.begin(), bytes.end()};
}

page_colors platform_commands::colours() {
  return {from_colorref(GetSysColor(COLOR_MENU)), from_colorref(GetSysColor(COLOR_WINDOW))};
}

namespace {

// The printer by its name, or the default one.
std::wstring printer_named(const std::string& printer) {
  std::wstring name = wide(printer);
  if (name.empty()) {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    std::vector<wchar_t> buf(size + 1, L'\0');
    if (size == 0 || !GetDefaultPrinterW(buf.data(), &size))
      return {};
    name = buf.data();
  }
  return name;
}

} // namespace

std::u16string platform_commands::print(const page_content& page, const std::string& printer,
                                        int copies) {
  const std::wstring name = printer_named(printer);
  if (name.empty())
    return messages::one_line(messages::no_printer());
  const HDC dc = printer_dc(name, copies);
  if (!dc)
    return printer.empty() ? messages::one_line(messages::no_printer())
                           : messages::printer_unknown(utf8::names(printer));
  print_answer answer;
  const bool printed = print_on_dots(dc, page, &answer);
  DeleteDC(dc);
  return printed ? std::u16string() : messages::one_line(messages::print_failed());
}

std::u16string platform_commands::print_labels(const label_run& run, const calibration& shift,
                                               const std::string& printer, const page_seen& seen) {
  const std::wstring name = printer_named(printer);
  if (name.empty())
    return messages::one_line(messages::no_printer());
  const HDC dc = printer_dc(name, 1, &run.sheet);
  if (!dc)
    return printer.empty() ? messages::one_line(messages::no_printer())
                           : messages::printer_unknown(utf8::names(printer));
  print_answer answer;
  const bool printed = print_labels_on_dots(dc, run, shift, seen, &answer);
  DeleteDC(dc);
  return printed ? std::u16string() : messages::one_line(messages::print_failed());
}

bool platform_commands::out(const std::u16string& text) { return console_.out(text); }

void platform_commands::err(const std::u16string& line) { console_.err(line); }

std::u16string platform_commands::formats() const { return texts::formats_win32; }
