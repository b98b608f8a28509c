/*
 * Places the text line under a symbol's bars in twips, then carries the finished line onto a dot
 * grid or shifts it. Each function works on a copy and returns it.
 */
#include "model/caption.h"

#include "model/dot_grid.h"

#include <cmath>
#include <utility>

caption caption_under(const std::u16string& text, int bars_left, int bars_bottom,
                      long long bars_width) {
  std::u16string shown = text;
  for (char16_t& c : shown)
    if (c < 0x20 || c == 0x7F)
      c = u' ';
  const int width = static_cast<int>(bars_width);
  const int top = bars_bottom + caption_layout::gap;
  // For bars ending at 1000 the box runs from 1020 to 1375, 355 high, with the baseline at 1250.
  return caption{std::move(shown),
                 static_cast<int>(bars_left + bars_width / 2),
                 bars_bottom + caption_layout::baseline,
                 caption_layout::size,
                 {bars_left, top, width, bars_bottom + caption_layout::depth - top}};
}

caption caption_on_grid(const caption& line, const dot_grid& grid, int dpi_y) {
  caption out = line;
  out.centre = grid.x(line.centre);
  out.baseline = grid.y(line.baseline);
  out.size = static_cast<int>(std::lround(line.size * dpi_y / double(layout::twips_per_inch)));
  // Edges are mapped and the size is their difference: a width rounded by itself could end a dot
  // away from the grid's own edge.
  out.box = {grid.x(line.box.left), grid.y(line.box.top),
             grid.x(line.box.left + line.box.width) - grid.x(line.box.left),
             grid.y(line.box.top + line.box.height) - grid.y(line.box.top)};
  return out;
}

caption moved(caption c, int dx, int dy) {
  c.centre += dx;
  c.baseline += dy;
  c.box.left += dx;
  c.box.top += dy;
  return c;
}
