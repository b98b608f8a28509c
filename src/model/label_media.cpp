#include "model/label_media.h"

#include "code39/drawsymbol.h"
#include "model/dot_grid.h"
#include "model/layout.h"
#include "model/millimetres.h"
#include "model/symbol_run.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A6 in twips, 105 x 148 mm.
constexpr int a6_short = 5953, a6_long = 8391;

// A millimetre in twips: what a queue's A4 may be off by (CUPS names it in
// hundredths of a millimetre, Windows in device dots).
constexpr int one_mm = 57;

bool near(int a, int b) { return std::abs(a - b) <= one_mm; }

bool fits(const page_paper& size, const page_paper& sheet) {
  return size.width <= sheet.width && size.height <= sheet.height;
}

} // namespace

bool printer_media::label() const {
  if (!known())
    return false;
  const int shorter = std::min(width, height), longer = std::max(width, height);
  return shorter <= a6_short && longer <= a6_long && (shorter < a6_short || longer < a6_long);
}

printer_media media_of_hundredths(int width, int length) {
  if (width <= 0 || length <= 0)
    return {};
  const auto twips = [](int hundredths) {
    return int(std::lround(millimetres::to_twips(hundredths / 100.0)));
  };
  return {twips(width), twips(length)};
}

label_fit page_on_label(const page_content& page, const printer_media& label, int dpi_x,
                        int dpi_y) {
  label_fit out;
  if (!page.symbol || !page.symbol_area)
    return out;
  const layout::box& area = *page.symbol_area;
  const symbol_run& run = page.symbol->run;
  // The quiet zone either side of the bars, as the grid lays it.
  const int quiet = run.left - area.left;
  int dx = (label.width - area.width) / 2 - area.left;
  const int dy = (label.height - area.height) / 2 - area.top;
  out.needed = area.width;
  if (dpi_x > 0 && dpi_y > 0) {
    // On the printer's dots: the grid puts the first bar on the dot nearest
    // its twips and every element on n or wide dots from there, so the
    // symbol is centred by its dots, not by its twips.
    const dot_grid grid(dpi_x, dpi_y, run);
    const int bars = bars_dots(run, grid.narrow_dots(), grid.wide_dots());
    const int quiet_dots = quiet / code39::narrow_width * grid.narrow_dots();
    const auto dots = [](long long twips, int dpi) {
      return int(twips * dpi / layout::twips_per_inch);
    };
    const int label_dots = dots(label.width, dpi_x);
    if (bars + 2 * quiet_dots > label_dots || area.height > label.height) {
      out.needed = int((bars + 2LL * quiet_dots) * layout::twips_per_inch / dpi_x);
      return out;
    }
    const int left_dots = (label_dots - bars) / 2;
    dx = int(std::lround(left_dots * double(layout::twips_per_inch) / dpi_x)) - run.left;
  } else if (area.width > label.width || area.height > label.height) {
    return out;
  }
  page_content on;
  on.size = on.paper = page_paper{label.width, label.height};
  on.symbol_area = layout::box{area.left + dx, area.top + dy, area.width, area.height};
  on.rects.push_back(
      {on.symbol_area->left, on.symbol_area->top, area.width, area.height, code39::white});
  const page_symbol& s = *page.symbol;
  for (std::size_t i = 0; i < s.count && s.first + i < page.rects.size(); ++i) {
    twips_rect r = page.rects[s.first + i];
    r.left += dx;
    r.top += dy;
    on.rects.push_back(r);
  }
  on.symbol = page_symbol{moved(s.run, dx, dy), 1, s.count, s.clip + dx};
  if (page.line)
    on.line = moved(*page.line, dx, dy);
  out.page = std::move(on);
  return out;
}

page_paper paper_on_media(const page_paper& size, const printer_media& media) {
  const int shorter = std::min(media.width, media.height),
            longer = std::max(media.width, media.height);
  const bool a4 = near(shorter, paper::a4_upright.width) && near(longer, paper::a4_upright.height);
  if (!media.known() || a4)
    return paper_for(size);
  const page_paper upright{shorter, longer}, across{longer, shorter};
  if (fits(size, upright))
    return upright;
  if (fits(size, across))
    return across;
  return {size.width, std::max(size.height, shorter)};
}

bool media_holds(const printer_media& media, const page_paper& sheet) {
  const page_paper as_is{media.width, media.height}, turned{media.height, media.width};
  return fits(sheet, as_is) || fits(sheet, turned);
}
