#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "model/dot_grid.h"
#include "model/printed_page.h"
#include "model/symbol_drawing.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

TEST(DotGrid, BandsTouchOnWholeDotsFromTheGridsOrigin) {
  code39::loadpatterns();
  const symbol_drawing symbol = symbol_of(u"CODICE A BARRE", plain_upper);
  const struct {
    int dpi, n;
  } cases[] = {{150, 2}, {203, 3}, {300, 4}, {600, 8}, {1200, 17}, {72, 1}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.dpi) + " dpi");
    const dot_grid grid(t.dpi, t.dpi, layout::quiet_zone);
    EXPECT_EQ(grid.narrow_dots(), t.n);
    const std::vector<dot_rect> dots = to_dots(symbol.bands, grid);
    // Bands touch: each starts on the dot where the last one ended.
    for (std::size_t i = 1; i < dots.size(); ++i)
      EXPECT_EQ(dots[i].left, dots[i - 1].right) << "band " << i;
    // Every band spans the same whole dots down; across, each is n or 2n
    // (whole_dots_test).
    for (const dot_rect& d : dots) {
      EXPECT_EQ(d.top, grid.y(layout::quiet_zone));
      EXPECT_EQ(d.bottom, grid.y(layout::quiet_zone + 500));
    }
    EXPECT_EQ(dots.front().left, grid.x(layout::quiet_zone));
  }
}

TEST(DotGrid, OffTheGridEdgesScaleWithTheSymbol) {
  const dot_grid grid(300, 300, 770);
  // 770 twips is 160.4 dots; n = 4 a narrow width.
  EXPECT_EQ(grid.x(770), 160);
  EXPECT_EQ(grid.x(790), 164);
  EXPECT_EQ(grid.x(750), 156);
  EXPECT_EQ(grid.x(780), 162); // half a narrow width
  EXPECT_EQ(grid.x(0), 160 - 4 * 38 - 2);
  EXPECT_EQ(grid.y(720), 150);
}
