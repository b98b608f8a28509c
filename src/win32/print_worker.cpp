#include "win32/print_worker.h"

#include "win32/caption_painter.h"

#include "messages/texts.h"
#include "model/page_dots.h"
#include "win32/gdi_color.h"

#include <commdlg.h>
#include <memory>

namespace {

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

void release(print_order& o) {
  if (o.devmode)
    GlobalFree(o.devmode);
  if (o.devnames)
    GlobalFree(o.devnames);
  o.devmode = o.devnames = nullptr;
}

// A DC of the chosen printer, or of the default one when none was chosen.
HDC printer_dc(print_order& o, std::u16string* name) {
  if (!o.devnames) {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!PrintDlgW(&pd) || !pd.hDC) {
      if (pd.hDevMode)
        GlobalFree(pd.hDevMode);
      if (pd.hDevNames)
        GlobalFree(pd.hDevNames);
      return nullptr;
    }
    o.devmode = pd.hDevMode;
    o.devnames = pd.hDevNames;
    if (auto* names = static_cast<DEVNAMES*>(GlobalLock(o.devnames))) {
      *name = reinterpret_cast<const char16_t*>(reinterpret_cast<const wchar_t*>(names) +
                                                names->wDeviceOffset);
      GlobalUnlock(o.devnames);
    }
    return pd.hDC;
  }
  HDC dc = nullptr;
  auto* names = static_cast<DEVNAMES*>(GlobalLock(o.devnames));
  auto* mode = o.devmode ? static_cast<DEVMODEW*>(GlobalLock(o.devmode)) : nullptr;
  if (names) {
    const auto* base = reinterpret_cast<const wchar_t*>(names);
    *name = reinterpret_cast<const char16_t*>(base + names->wDeviceOffset);
    dc = CreateDCW(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
  }
  if (mode)
    GlobalUnlock(o.devmode);
  if (names)
    GlobalUnlock(o.devnames);
  return dc;
}

DWORD WINAPI run(void* parameter) {
  std::unique_ptr<print_order> o(static_cast<print_order*>(parameter));
  auto a = std::make_unique<print_answer>();
  if (HDC dc = printer_dc(*o, &a->printer)) {
    // Windows' error codes here say little (Wine gives "invalid handle"
    // for a queue that rejects jobs): the message names the printer only.
    if (!(o->paint ? o->paint(dc, *o, a.get()) : print_on_dots(dc, o->page, a.get())))
      a->what = print_answer::status::failed;
    DeleteDC(dc);
  } else {
    a->what = o->devnames ? print_answer::status::failed : print_answer::status::no_default_printer;
  }
  release(*o);
  // The window may be gone: then the answer is nobody's.
  if (PostMessageW(o->reply_to, o->reply_message, o->serial, reinterpret_cast<LPARAM>(a.get())))
    a.release();
  return 0;
}

} // namespace

// Fills the composed page on the printer's own dots: a narrow bar is n
// whole dots and a wide one 2n.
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
  for (const dot_rect& d : page_dots(page.rects, a->dpi_x, a->dpi_y)) {
    RECT r{d.left - offx, d.top - offy, d.right - offx, d.bottom - offy};
    SetDCBrushColor(printer, to_colorref(d.c));
    FillRect(printer, &r, brush);
  }
  // The line under the bars on the same dots, centred on the bars.
  if (page.line)
    paint_caption(printer, caption_on_grid(*page.line, page_grid(a->dpi_x, a->dpi_y), a->dpi_y), 1,
                  1, offx, offy);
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
