#include "print_page.h"

#include "caption_painter.h"
#include "layout.h"
#include "picture_box.h"
#include "texts.h"

// Fills the composed page at the printer's resolution, 1440 twips to the
// inch: a screen bitmap would print a narrow bar as 1.33 pixels stretched.
bool print_page(HDC printer, const kept_drawing& picture, const page_colors& colors) {
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = reinterpret_cast<const wchar_t*>(texts::print_job);
  if (StartDocW(printer, &doc) <= 0)
    return false;
  if (StartPage(printer) <= 0) {
    AbortDoc(printer);
    return false;
  }
  const double kx = GetDeviceCaps(printer, LOGPIXELSX) / double(layout::twips_per_inch);
  const double ky = GetDeviceCaps(printer, LOGPIXELSY) / double(layout::twips_per_inch);
  // The device's origin is the printable corner, not the paper's.
  const int offx = GetDeviceCaps(printer, PHYSICALOFFSETX);
  const int offy = GetDeviceCaps(printer, PHYSICALOFFSETY);
  const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  const auto dots = [](int twips, double k, int offset) {
    return static_cast<LONG>(twips * k + 0.5) - offset;
  };
  for (const page_rect& p : compose_page(picture, colors)) {
    RECT r{dots(p.left, kx, offx), dots(p.top, ky, offy), dots(p.left + p.width, kx, offx),
           dots(p.top + p.height, ky, offy)};
    SetDCBrushColor(printer, to_colorref(p.c));
    FillRect(printer, &r, brush);
  }
  if (const auto line = page_caption(picture))
    paint_caption(printer, *line, kx, ky, offx, offy);

  if (EndPage(printer) <= 0) {
    AbortDoc(printer);
    return false;
  }
  return EndDoc(printer) > 0;
}
