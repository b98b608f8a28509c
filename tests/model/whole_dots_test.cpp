// Every output on whole dots: a narrow bar or space is n dots and a wide
// one exactly 2n, measured the same way along a row of each output.
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "formats/symbol_bitmap.h"
#include "model/dot_grid.h"
#include "model/kept_drawing.h"
#include "model/layout.h"
#include "model/page_dots.h"
#include "model/printed_page.h"
#include "model/symbol_drawing.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// What an output paints, in whole dots, and the row through its bars.
struct painted {
  std::vector<dot_rect> rects;
  int width = 0; // white where no rectangle is
  int y = 0;
};

painted bands_on_grid(const std::u16string& text, int dpi) {
  const symbol_drawing symbol = symbol_of(text, plain_upper);
  const dot_grid grid(dpi, dpi, layout::quiet_zone);
  painted out{to_dots(symbol.bands, grid), 0, 0};
  for (const dot_rect& d : out.rects)
    out.width = std::max(out.width, d.right);
  out.y = grid.y(layout::quiet_zone + 250);
  return out;
}

painted printed_page(const std::u16string& text, int dpi) {
  kept_drawing drawing;
  EXPECT_TRUE(code39::drawsymbol(drawing, text, plain_upper).drawn());
  painted out{page_dots(compose_page(drawing, {0xD4D0C8, 0x202020}), dpi, dpi), 0, 0};
  for (const dot_rect& d : out.rects)
    out.width = std::max(out.width, d.right);
  out.y = page_grid(dpi, dpi).y(layout::print_margin + 300);
  return out;
}

painted bitmap(const std::u16string& text, int dpi) {
  const symbol_bitmap b = bitmap_of(symbol_of(text, plain_upper), dpi);
  return {b.bars, b.width, (b.bars.front().top + b.bars.front().bottom) / 2};
}

// The runs of one colour along the row, painted in order, from the first
// black dot to the last; first is where the first bar starts.
struct row_runs {
  std::vector<code39::color> row;
  std::size_t first = 0, last = 0;
  std::vector<int> widths;
};

row_runs runs_of(const painted& p) {
  row_runs out;
  out.row.assign(std::size_t(p.width), code39::white);
  for (const dot_rect& r : p.rects)
    if (r.top <= p.y && p.y < r.bottom)
      for (int x = std::max(r.left, 0); x < std::min(r.right, p.width); ++x)
        out.row[std::size_t(x)] = r.c;
  std::size_t left = 0, right = out.row.size();
  while (left < right && out.row[left] != code39::black)
    ++left;
  while (right > left && out.row[right - 1] != code39::black)
    --right;
  out.first = left, out.last = right;
  for (std::size_t x = left, start = left; x <= right && left < right; ++x)
    if (x == right || out.row[x] != out.row[start]) {
      out.widths.push_back(int(x - start));
      start = x;
    }
  return out;
}

} // namespace

TEST(WholeDots, EveryBarAndSpaceIsNOrTwoNDotsOnEveryOutput) {
  code39::loadpatterns();
  using output = painted (*)(const std::u16string&, int);
  const struct {
    const char* name;
    output paint;
    bool quiet_zone; // the output holds white quiet zone either side
    int dpi, n;
  } cases[] = {
      {"the symbol's bands on a dot grid", bands_on_grid, false, 72, 1},
      {"the symbol's bands on a dot grid", bands_on_grid, false, 150, 2},
      {"the symbol's bands on a dot grid", bands_on_grid, false, 203, 3},
      {"the symbol's bands on a dot grid", bands_on_grid, false, 300, 4},
      {"the symbol's bands on a dot grid", bands_on_grid, false, 600, 8},
      {"the symbol's bands on a dot grid", bands_on_grid, false, 1200, 17},
      {"the printed page's dots", printed_page, true, 150, 2},
      {"the printed page's dots", printed_page, true, 203, 3},
      {"the printed page's dots", printed_page, true, 300, 4},
      {"the printed page's dots", printed_page, true, 600, 8},
      {"the printed page's dots", printed_page, true, 1200, 17},
      {"the bitmap", bitmap, true, 72, 1},
      {"the bitmap", bitmap, true, 203, 3},
      {"the bitmap", bitmap, true, 300, 4},
      {"the bitmap", bitmap, true, 600, 8},
      {"the bitmap", bitmap, true, 1200, 17},
      {"the bitmap", bitmap, true, 2400, 33},
  };
  for (const std::u16string text : {u"CODICE A BARRE", u"QUENDLE-2026 $/+%."}) {
    const int characters = int(text.size()) + 2;
    for (const auto& t : cases) {
      SCOPED_TRACE(std::string(t.name) + " at " + std::to_string(t.dpi) + " dpi, " +
                   std::string(text.begin(), text.end()));
      const row_runs r = runs_of(t.paint(text, t.dpi));
      ASSERT_EQ(int(r.widths.size()), characters * 10 - 1);
      int narrow = 0, wide = 0;
      for (std::size_t i = 0; i < r.widths.size(); ++i) {
        EXPECT_TRUE(r.widths[i] == t.n || r.widths[i] == 2 * t.n)
            << "run " << i << ": " << r.widths[i];
        narrow += r.widths[i] == t.n;
        wide += r.widths[i] == 2 * t.n;
      }
      // Three wide elements of nine in every character.
      EXPECT_EQ(wide, 3 * characters);
      EXPECT_EQ(narrow, 7 * characters - 1);
      if (!t.quiet_zone)
        continue;
      // White quiet zone: ten narrow widths of white dots either side.
      ASSERT_GE(r.first, std::size_t(10 * t.n));
      ASSERT_LE(r.last + std::size_t(10 * t.n), r.row.size());
      for (std::size_t x = r.first - std::size_t(10 * t.n); x < r.first; ++x)
        EXPECT_EQ(r.row[x], code39::white) << "dot " << x;
      for (std::size_t x = r.last; x < r.last + std::size_t(10 * t.n); ++x)
        EXPECT_EQ(r.row[x], code39::white) << "dot " << x;
    }
  }
}
