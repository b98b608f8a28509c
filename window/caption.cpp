/*
 * Places the text line under a bar code from the bars' left and bottom edges, and shifts a placed
 * line together with its box.
 */
#include "caption.h"

#include "drawsymbol.h"

caption caption_under(const std::u16string& encoded, int bars_left, int bars_bottom) {
  // Start, data and stop characters, less the white gap after the stop.
  const long long bars_width =
      static_cast<long long>(code39::character_width) * (encoded.size() + 2) - code39::narrow_width;
  const int width = static_cast<int>(bars_width);
  const int top = bars_bottom + caption_layout::gap;
  // The box's height comes out as depth - gap, because bars_bottom cancels.
  return caption{encoded,
                 static_cast<int>(bars_left + bars_width / 2),
                 bars_bottom + caption_layout::baseline,
                 caption_layout::size,
                 {bars_left, top, width, bars_bottom + caption_layout::depth - top}};
}

caption moved(caption c, int dx, int dy) {
  c.centre += dx;
  c.baseline += dy;
  c.box.left += dx;
  c.box.top += dy;
  return c;
}
