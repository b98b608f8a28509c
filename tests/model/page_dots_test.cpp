#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "model/kept_drawing.h"
#include "model/layout.h"
#include "model/page_dots.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One row of the page painted in order, as a printer fills it: the colour
// of each dot across.
std::vector<code39::color> row_of(const std::vector<dot_rect>& page, int y) {
  int width = 0;
  for (const dot_rect& r : page)
    width = std::max(width, r.right);
  std::vector<code39::color> row(std::size_t(width), code39::white);
  for (const dot_rect& r : page)
    if (r.top <= y && y < r.bottom)
      for (int x = r.left; x < r.right; ++x)
        row[std::size_t(x)] = r.c;
  return row;
}

} // namespace

TEST(PageDots, EveryBarAndSpaceOnPaperIsNOrTwoNWholeDots) {
  code39::loadpatterns();
  kept_drawing drawing;
  const std::u16string text = u"QUENDLE-2026 $/+%.";
  ASSERT_TRUE(code39::drawsymbol(drawing, text, plain_upper).drawn());
  const std::vector<page_rect> page = compose_page(drawing, {0xD4D0C8, 0x202020});
  const int characters = int(text.size()) + 2;

  const struct { int dpi, n; } cases[] = {{150, 2}, {203, 3}, {300, 4}, {600, 8}, {1200, 17}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.dpi) + " dpi");
    const std::vector<dot_rect> dots = page_dots(page, t.dpi, t.dpi);
    ASSERT_EQ(dots.size(), page.size());
    EXPECT_EQ(page_grid(t.dpi, t.dpi).narrow_dots(), t.n);

    // Bars stand on the grid's origin and span the same whole dots down.
    const int m = layout::print_margin;
    const dot_grid grid = page_grid(t.dpi, t.dpi);
    const int first_bar = grid.x(m + code39::left_edge);
    const int top = grid.y(m + 50), bottom = grid.y(m + 550);
    for (std::size_t i = 3; i < dots.size(); ++i) {
      EXPECT_EQ(dots[i].top, top) << "band " << i;
      EXPECT_EQ(dots[i].bottom, bottom) << "band " << i;
    }

    const std::vector<code39::color> row = row_of(dots, (top + bottom) / 2);
    std::size_t left = 0, right = row.size();
    while (left < row.size() && row[left] != code39::black)
      ++left;
    while (right > left && row[right - 1] != code39::black)
      --right;
    EXPECT_EQ(int(left), first_bar);
    std::vector<int> runs;
    for (std::size_t x = left, start = left; x <= right; ++x)
      if (x == right || row[x] != row[start]) {
        runs.push_back(int(x - start));
        start = x;
      }
    EXPECT_EQ(int(runs.size()), characters * 10 - 1);
    int narrow = 0, wide = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_TRUE(runs[i] == t.n || runs[i] == 2 * t.n) << "run " << i << ": " << runs[i];
      narrow += runs[i] == t.n;
      wide += runs[i] == 2 * t.n;
    }
    // Three wide elements of nine in every character.
    EXPECT_EQ(wide, 3 * characters);
    EXPECT_EQ(narrow, 7 * characters - 1);

    // White quiet zone: ten narrow widths of white dots either side.
    for (int x = int(left) - 10 * t.n; x < int(left); ++x)
      EXPECT_EQ(row[std::size_t(x)], code39::white) << "dot " << x;
    for (std::size_t x = right; x < right + std::size_t(10 * t.n); ++x)
      EXPECT_EQ(row[x], code39::white) << "dot " << x;
  }
}
