#include "model/label_symbol.h"

#include "model/symbol_drawing.h"

label_symbol label_symbol_of(const std::u16string& text, const code39::upper_caser& toupper,
                             const symbol_options& options) {
  const symbol_drawing drawn = symbol_of(text, toupper, options);
  label_symbol out;
  out.outcome = drawn.outcome;
  if (!drawn.outcome.drawn())
    return out;
  // symbol_of lays the first bar at the quiet zone's edge, every element a
  // whole number of narrow widths from it.
  const int q = layout::quiet_zone, w = code39::narrow_width;
  for (const twips_rect& b : drawn.bands)
    if (b.c == code39::black)
      out.bars.push_back({(b.left - q) / w, b.width / w});
  out.modules = (drawn.width - 2 * q) / w;
  out.caption = drawn.under_bars.has_value();
  return out;
}
