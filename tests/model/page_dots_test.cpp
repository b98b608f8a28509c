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

TEST(PageDots, BarsOnPaperStandOnTheGridsOriginAndSpanTheSameDots) {
  code39::loadpatterns();
  kept_drawing drawing;
  const std::u16string text = u"QUENDLE-2026 $/+%.";
  ASSERT_TRUE(code39::drawsymbol(drawing, text, plain_upper).drawn());
  const std::vector<twips_rect> page = compose_page(drawing, {0xD4D0C8, 0x202020});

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
    std::size_t left = 0;
    while (left < row.size() && row[left] != code39::black)
      ++left;
    EXPECT_EQ(int(left), first_bar);
    // Each bar and space is n or 2n dots across (whole_dots_test).
  }
}
