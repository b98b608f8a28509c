#include "win32/print_worker.h"

#include "win32/caption_painter.h"

#include "messages/messages.h"
#include "messages/texts.h"
#include "model/label_media.h"
#include "model/layout.h"
#include "model/page_dots.h"
#include "model/print_answer.h"
#include "win32/gdi_color.h"

#include <algorithm>
#include <commdlg.h>
#include <memory>
#include <winspool.h>

namespace {

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

void release(print_order& o) {
  if (o.devmode)
    GlobalFree(o.devmode);
  if (o.devnames)
    GlobalFree(o.devnames);
  o.devmode = o.devnames = nullptr;
}

// A printer as CreateDC takes it, with its settings; none: the driver's.
struct printer_setup {
  std::wstring driver, device, port;
  std::vector<unsigned char> mode;
  DEVMODEW* settings() { return mode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(mode.data()); }
};

std::wstring from_names(const DEVNAMES* names, WORD offset) {
  return reinterpret_cast<const wchar_t*>(names) + offset;
}

// The printer the dialog chose, with the settings chosen there.
bool chosen_printer(print_order& o, printer_setup* p) {
  auto* names = static_cast<DEVNAMES*>(GlobalLock(o.devnames));
  if (!names)
    return false;
  p->driver = from_names(names, names->wDriverOffset);
  p->device = from_names(names, names->wDeviceOffset);
  p->port = from_names(names, names->wOutputOffset);
  GlobalUnlock(o.devnames);
  if (auto* mode = o.devmode ? static_cast<DEVMODEW*>(GlobalLock(o.devmode)) : nullptr) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(mode);
    p->mode.assign(bytes, bytes + mode->dmSize + mode->dmDriverExtra);
    GlobalUnlock(o.devmode);
  }
  return true;
}

// The default printer's name; empty when there is none.
std::u16string default_printer() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0)
    return {};
  std::vector<wchar_t> buf(size + 1, L'\0');
  if (!GetDefaultPrinterW(buf.data(), &size))
    return {};
  return reinterpret_cast<const char16_t*>(buf.data());
}

// A printer by name with its own settings and the copies asked for; false
// with the answer's status set when it cannot be opened.
bool named_printer(const print_order& o, const std::u16string& name, printer_setup* p,
                   print_answer* a) {
  p->driver = L"WINSPOOL";
  p->device.assign(name.begin(), name.end());
  HANDLE printer = nullptr;
  if (!OpenPrinterW(p->device.data(), &printer, nullptr)) {
    a->what = GetLastError() == ERROR_INVALID_PRINTER_NAME ? print_outcome::status::no_such_printer
                                                           : print_outcome::status::refused;
    return false;
  }
  DWORD needed = 0;
  GetPrinterW(printer, 5, nullptr, 0, &needed);
  std::vector<unsigned char> info(needed);
  if (needed && GetPrinterW(printer, 5, info.data(), needed, &needed))
    if (const wchar_t* port = reinterpret_cast<PRINTER_INFO_5W*>(info.data())->pPortName)
      p->port = port;
  const LONG size = DocumentPropertiesW(nullptr, printer, p->device.data(), nullptr, nullptr, 0);
  if (size > 0) {
    p->mode.resize(static_cast<std::size_t>(size));
    DEVMODEW* mode = p->settings();
    if (DocumentPropertiesW(nullptr, printer, p->device.data(), mode, nullptr, DM_OUT_BUFFER) ==
        IDOK) {
      if (o.copies > 1) {
        mode->dmCopies = static_cast<short>(o.copies);
        mode->dmCollate = DMCOLLATE_TRUE;
        mode->dmFields |= DM_COPIES | DM_COLLATE;
        DocumentPropertiesW(nullptr, printer, p->device.data(), mode, mode,
                            DM_IN_BUFFER | DM_OUT_BUFFER);
      }
    } else {
      p->mode.clear();
    }
  }
  ClosePrinter(printer);
  return true;
}

HDC create_dc(printer_setup& p) {
  return CreateDCW(p.driver.c_str(), p.device.c_str(), nullptr, p.settings());
}

// Whether the printer's sheet holds the symbol and its quiet zone within
// what it can print.
bool holds(HDC dc, const page_content& page) {
  if (!page.symbol_area)
    return true;
  const int dpi_x = GetDeviceCaps(dc, LOGPIXELSX), dpi_y = GetDeviceCaps(dc, LOGPIXELSY);
  if (dpi_x <= 0 || dpi_y <= 0)
    return true;
  const dot_grid grid = page_grid(dpi_x, dpi_y);
  const layout::box& z = *page.symbol_area;
  const int offx = GetDeviceCaps(dc, PHYSICALOFFSETX), offy = GetDeviceCaps(dc, PHYSICALOFFSETY);
  return grid.x(z.left) >= offx && grid.y(z.top) >= offy &&
         grid.x(z.left + z.width) <= offx + GetDeviceCaps(dc, HORZRES) &&
         grid.y(z.top + z.height) <= offy + GetDeviceCaps(dc, VERTRES);
}

} // namespace

printer_media media_of(HDC dc) {
  const int dpi_x = GetDeviceCaps(dc, LOGPIXELSX), dpi_y = GetDeviceCaps(dc, LOGPIXELSY);
  const int width = GetDeviceCaps(dc, PHYSICALWIDTH), height = GetDeviceCaps(dc, PHYSICALHEIGHT);
  if (dpi_x <= 0 || dpi_y <= 0 || width <= 0 || height <= 0)
    return {};
  return {int(width * 1440LL / dpi_x), int(height * 1440LL / dpi_y)};
}

namespace {

// Finds the printer and prints the page on it, on a sheet that holds it.
void print_order_now(print_order& o, print_answer* a) {
  printer_setup p;
  if (o.devnames) {
    if (!chosen_printer(o, &p)) {
      a->what = print_outcome::status::failed;
      return;
    }
    a->printer = reinterpret_cast<const char16_t*>(p.device.c_str());
  } else {
    a->printer = o.printer.empty() ? default_printer() : o.printer;
    if (a->printer.empty()) {
      a->what = print_outcome::status::no_default_printer;
      return;
    }
    if (!named_printer(o, a->printer, &p, a))
      return;
  }
  HDC dc = create_dc(p);
  if (dc)
    a->media = media_of(dc);
  // A document of its own (a sheet of labels) brings its own paper.
  if (dc && o.paint) {
    if (!o.paint(dc, o, a) && a->what == print_outcome::status::printed)
      a->what = print_outcome::status::refused;
    DeleteDC(dc);
    return;
  }
  // A label printer gets the symbol alone on its label, or nothing.
  if (const printer_media& media = a->media; media.label()) {
    const label_fit fit =
        page_on_label(o.page, media, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
    if (!fit.page) {
      a->what = print_answer::status::wider_than_label;
      a->needed = fit.needed;
      a->label = media.width;
    } else if (!print_on_dots(dc, *fit.page, a)) {
      a->what = print_answer::status::failed;
    }
    DeleteDC(dc);
    return;
  }
  // A symbol wider than the printer's sheet: the printer's smallest sheet
  // that holds the page, across; never a clipped symbol.
  if (dc && !holds(dc, o.page) && p.settings() &&
      fit_paper(*p.settings(), o.page.size, p.device, p.port)) {
    DeleteDC(dc);
    dc = create_dc(p);
  }
  if (!dc) {
    a->what = print_outcome::status::refused;
    return;
  }
  if (!holds(dc, o.page)) {
    a->what = print_outcome::status::no_sheet;
    a->page_mm = int((o.page.size.width * 254LL + 7199) / 14400);
  }
  // Windows' error codes here say little (Wine gives "invalid handle" for
  // a queue that rejects jobs): the message names the printer only.
  else if (!print_on_dots(dc, o.page, a))
    a->what = print_outcome::status::refused;
  // A device that does not say its paper has the page as laid on A4.
  else
    a->on_a4_unasked = !a->media.known();
  DeleteDC(dc);
}

DWORD WINAPI run(void* parameter) {
  std::unique_ptr<print_order> o(static_cast<print_order*>(parameter));
  auto a = std::make_unique<print_answer>();
  print_order_now(*o, a.get());
  release(*o);
  // The window may be gone: then the answer is nobody's.
  if (PostMessageW(o->reply_to, o->reply_message, o->serial, reinterpret_cast<LPARAM>(a.get())))
    a.release();
  return 0;
}

// What a waited-for order and its waiter share; the last one out frees it.
struct waited_order {
  print_order order;
  print_answer answer;
  LONG owners = 2;
};

void leave(waited_order* shared) {
  if (InterlockedDecrement(&shared->owners) == 0) {
    release(shared->order);
    delete shared;
  }
}

DWORD WINAPI run_waited(void* parameter) {
  auto* shared = static_cast<waited_order*>(parameter);
  print_order_now(shared->order, &shared->answer);
  leave(shared);
  return 0;
}

} // namespace

bool fit_paper(DEVMODEW& mode, const page_paper& size, const std::wstring& device,
               const std::wstring& port) {
  // Tenths of a millimetre, as DEVMODE counts paper, rounded up.
  const auto tenths = [](int twips) { return long((twips * 254LL + 1439) / 1440); };
  const long longer = tenths(std::max(size.width, size.height));
  const long shorter = tenths(std::min(size.width, size.height));
  const wchar_t* at = port.empty() ? nullptr : port.c_str();
  const int n = DeviceCapabilitiesW(device.c_str(), at, DC_PAPERS, nullptr, nullptr);
  WORD best = 0;
  long best_area = 0;
  if (n > 0) {
    std::vector<WORD> papers(static_cast<std::size_t>(n));
    std::vector<POINT> sizes(static_cast<std::size_t>(n));
    if (DeviceCapabilitiesW(device.c_str(), at, DC_PAPERS,
                            reinterpret_cast<wchar_t*>(papers.data()), nullptr) == n &&
        DeviceCapabilitiesW(device.c_str(), at, DC_PAPERSIZE,
                            reinterpret_cast<wchar_t*>(sizes.data()), nullptr) == n)
      for (int i = 0; i < n; ++i) {
        const long l = std::max(sizes[i].x, sizes[i].y), s = std::min(sizes[i].x, sizes[i].y);
        if (l >= longer && s >= shorter && (!best || l * s < best_area)) {
          best = papers[i];
          best_area = l * s;
        }
      }
  }
  if (!best && mode.dmPaperSize == DMPAPER_USER)
    return false; // asked for already
  mode.dmFields &= ~DWORD(DM_FORMNAME | DM_PAPERWIDTH | DM_PAPERLENGTH);
  mode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
  mode.dmOrientation = size.width > size.height ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  if (best) {
    mode.dmPaperSize = static_cast<short>(best);
  } else {
    // No sheet of its own holds it: a sheet of the page's size, for the
    // printers that take any (rolls).
    mode.dmPaperSize = DMPAPER_USER;
    mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    mode.dmPaperWidth = static_cast<short>(shorter);
    mode.dmPaperLength = static_cast<short>(std::min(longer, 32767L));
  }
  return true;
}

// Fills the composed page on the printer's own dots: a narrow bar is n
// whole dots and a wide one round(ratio × n), 2n at 2:1.
bool print_on_dots(HDC printer, const page_content& page, print_answer* a) {
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = w(texts::caption);
  if (StartDocW(printer, &doc) <= 0)
    return false;
  if (StartPage(printer) <= 0) {
    AbortDoc(printer);
    return false;
  }
  a->dpi_x = GetDeviceCaps(printer, LOGPIXELSX);
  a->dpi_y = GetDeviceCaps(printer, LOGPIXELSY);
  // The device's origin is the printable corner, not the paper's.
  const int offx = GetDeviceCaps(printer, PHYSICALOFFSETX);
  const int offy = GetDeviceCaps(printer, PHYSICALOFFSETY);
  const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  for (const dot_rect& d : page_dots(page, a->dpi_x, a->dpi_y)) {
    RECT r{d.left - offx, d.top - offy, d.right - offx, d.bottom - offy};
    SetDCBrushColor(printer, to_colorref(d.c));
    FillRect(printer, &r, brush);
  }
  // The line under the bars on the same dots, centred on the bars.
  if (page.line)
    paint_caption(printer,
                  caption_on_grid(*page.line, page_grid(page, a->dpi_x, a->dpi_y), a->dpi_y), 1, 1,
                  offx, offy);
  if (EndPage(printer) <= 0) {
    AbortDoc(printer);
    return false;
  }
  return EndDoc(printer) > 0;
}

bool start_print(print_order* order) {
  HANDLE thread = CreateThread(nullptr, 0, run, order, 0, nullptr);
  if (!thread) {
    release(*order);
    delete order;
    return false;
  }
  CloseHandle(thread);
  return true;
}

print_answer print_and_wait(print_order* order, int seconds) {
  auto* shared = new waited_order{std::move(*order), {}};
  delete order;
  HANDLE thread = CreateThread(nullptr, 0, run_waited, shared, 0, nullptr);
  if (!thread) {
    shared->owners = 1;
    leave(shared);
    print_answer failed;
    failed.what = print_outcome::status::failed;
    return failed;
  }
  const bool done = WaitForSingleObject(thread, DWORD(seconds) * 1000) == WAIT_OBJECT_0;
  CloseHandle(thread);
  print_answer a;
  if (done) {
    a = shared->answer;
  } else {
    a.what = print_outcome::status::service_silent;
  }
  leave(shared);
  return a;
}
