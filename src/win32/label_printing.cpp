/*
 * Prints labels or a test page as one GDI document in the printer's dots. print_pages owns the
 * document and page calls and reads the device's resolution and offsets; its callers pass a
 * function that paints one page and says whether another follows. Pages are laid out inside that
 * function because their layout depends on the resolution.
 */
#include "win32/label_printing.h"

#include "win32/caption_painter.h"

#include "messages/texts.h"
#include "model/test_page.h"
#include "win32/gdi_color.h"
#include "win32/user_locale.h"

#include <cmath>
#include <functional>

namespace {

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

// The device's dots and the printable corner it counts from.
struct device {
  int dpi_x, dpi_y, offx, offy;
};

// Rectangles count from the paper's corner, but a printer DC counts from the printable area's.
// With an offset of 100 dots, a left edge at 300 is drawn at 200.
void fill(HDC dc, const device& d, const dot_rect& r) {
  RECT g{r.left - d.offx, r.top - d.offy, r.right - d.offx, r.bottom - d.offy};
  SetDCBrushColor(dc, to_colorref(r.c));
  FillRect(dc, &g, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// One document of pages; draw paints the page at an index and says
// whether there is one more after it.
bool print_pages(HDC dc, print_answer* a, const std::function<bool(const device&)>& draw) {
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = w(texts::caption);
  if (StartDocW(dc, &doc) <= 0)
    return false;
  const device d{GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY),
                 GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
  // Filled in once the document has started, so a refused StartDocW leaves the answer's dots
  // untouched.
  a->dpi_x = d.dpi_x;
  a->dpi_y = d.dpi_y;
  for (bool more = true; more;) {
    if (StartPage(dc) <= 0) {
      // Drops the whole document; EndDoc is reached only when each page has ended well.
      AbortDoc(dc);
      return false;
    }
    more = draw(d);
    if (EndPage(dc) <= 0) {
      AbortDoc(dc);
      return false;
    }
  }
  return EndDoc(dc) > 0;
}

} // namespace

void ask_paper(DEVMODEW& mode, const label_template& sheet) {
  const struct {
    const char* name;
    short paper;
  } papers[] = {{"A3", DMPAPER_A3},
                {"A4", DMPAPER_A4},
                {"A5", DMPAPER_A5},
                {"Letter", DMPAPER_LETTER},
                {"Legal", DMPAPER_LEGAL}};
  for (const auto& p : papers)
    if (sheet.page == p.name) {
      mode.dmPaperSize = p.paper;
      mode.dmFields |= DM_PAPERSIZE;
      // A length or width still flagged would override the paper code.
      mode.dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
      return;
    }
  mode.dmPaperSize = 0;
  // Millimetres to tenths: 101.6 becomes 1016.
  mode.dmPaperWidth = static_cast<short>(std::lround(sheet.page_width * 10));
  mode.dmPaperLength = static_cast<short>(std::lround(sheet.page_height * 10));
  mode.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  mode.dmFields &= ~DWORD(DM_PAPERSIZE);
}

bool print_labels_on_dots(HDC dc, const label_run& run, const calibration& shift,
                          const page_seen& seen, print_answer* a) {
  const std::size_t pages = run.pages();
  std::size_t next = 0;
  return print_pages(dc, a, [&](const device& d) {
    const label_page page = run.page(next, printer_medium(d.dpi_x, d.dpi_y), upper_by_user_locale);
    // The callback is optional and gets the page before the calibration shift, which goes in only
    // with page_on_dots.
    if (seen)
      seen(page);
    const dot_shapes shapes = page_on_dots(page, shift);
    for (const dot_rect& r : shapes.bars)
      fill(dc, d, r);
    // Scale 1, as the shapes are already in dots.
    for (const caption& line : shapes.lines)
      paint_caption(dc, line, 1, 1, d.offx, d.offy);
    // With 3 pages, next becomes 1, 2, then 3, and the third call ends the document.
    return ++next < pages;
  });
}

bool print_test_page_on_dots(HDC dc, const label_template& sheet, const calibration& shift,
                             print_answer* a) {
  return print_pages(dc, a, [&](const device& d) {
    const test_page_dots page = test_page_on_dots(test_page_of(sheet), d.dpi_x, d.dpi_y, shift);
    for (const dot_rect& r : page.lines)
      fill(dc, d, r);
    for (const caption& number : page.numbers)
      paint_caption(dc, number, 1, 1, d.offx, d.offy);
    return false;
  });
}
