/*
 * Turns a symbol drawing into black rectangles on the pixel grid of one resolution, with the
 * caption placed on the same grid. The bars come from the run's dots when there is a run, and
 * otherwise from the drawing's bands. Either way they are then measured from the image's own
 * corner, ready for the raster to paint.
 */
#include "formats/symbol_bitmap.h"

#include "formats/png.h"

#include "model/layout.h"
#include "model/printed_page.h"

int symbol_bitmap::dots_per_metre() const { return ::dots_per_metre(dpi); }

symbol_bitmap bitmap_of(const symbol_drawing& symbol, int dpi) {
  symbol_bitmap out;
  out.dpi = dpi;
  if (!symbol.outcome.drawn())
    return out;
  // On the grid of the first bar: the quiet zone's edges are ten narrow
  // widths from it, so they too fall on whole modules.
  const dot_grid grid =
      symbol.run ? dot_grid(dpi, dpi, *symbol.run) : dot_grid(dpi, dpi, layout::quiet_zone);
  // Twip 0 may fall on a pixel other than 0, so this origin comes off the sizes, bars and caption
  // below.
  const int x0 = grid.x(0), y0 = grid.y(0);
  out.width = grid.x(symbol.width) - x0;
  out.height = grid.y(symbol.height) - y0;
  if (symbol.run) {
    for (const dot_rect& d : run_dots(*symbol.run, grid, symbol.width))
      if (d.c != code39::white)
        out.bars.push_back(d);
  } else {
    std::vector<twips_rect> black;
    for (const twips_rect& b : symbol.bands)
      if (b.c != code39::white)
        black.push_back({b.left, b.top, b.width, b.height, code39::black});
    out.bars = to_dots(black, grid);
  }
  for (dot_rect& d : out.bars) {
    d.left -= x0;
    d.right -= x0;
    d.top -= y0;
    d.bottom -= y0;
  }
  if (symbol.under_bars)
    out.line = moved(caption_on_grid(*symbol.under_bars, grid, dpi), -x0, -y0);
  return out;
}

raster raster_of(const symbol_bitmap& b) { return raster(b.width, b.height, b.bars); }
