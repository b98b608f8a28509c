#include "model/caption.h"

#include "code39/drawsymbol.h"
#include "model/dot_grid.h"

#include <cmath>

caption caption_under(const std::u16string& encoded, int bars_left, int bars_bottom) {
  // Start, data and stop characters, less the white gap after the stop.
  const long long bars_width =
      static_cast<long long>(code39::character_width) * (encoded.size() + 2) - code39::narrow_width;
  const int width = static_cast<int>(bars_width);
  const int top = bars_bottom + caption_layout::gap;
  return caption{encoded,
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
  out.box = {grid.x(line.box.left), grid.y(line.box.top),
             grid.x(line.box.left + line.box.width) - grid.x(line.box.left),
             grid.y(line.box.top + line.box.height) - grid.y(line.box.top)};
  return out;
}

caption caption_in_dots(const caption& line, int dpi) {
  // The grid bitmap_of lays the bars on, from the first bar's edge.
  const dot_grid grid(dpi, dpi, layout::quiet_zone);
  return moved(caption_on_grid(line, grid, dpi), -grid.x(0), -grid.y(0));
}

caption moved(caption c, int dx, int dy) {
  c.centre += dx;
  c.baseline += dy;
  c.box.left += dx;
  c.box.top += dy;
  return c;
}
