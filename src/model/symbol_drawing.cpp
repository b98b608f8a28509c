/*
 * Draws a text on a surface of the largest int width and shifts the result so that the quiet zone
 * surrounds it. Bands, run and caption move by the same dx and dy, which keeps them aligned.
 * vector_bars reads the finished drawing and prefers the run, since the bands do not carry the
 * exact reduction.
 */
#include "model/symbol_drawing.h"

#include <algorithm>
#include <limits>

symbol_drawing symbol_of(const std::u16string& text, const code39::upper_caser& toupper,
                         const symbol_options& options) {
  kept_drawing drawn(std::numeric_limits<int>::max());
  symbol_drawing symbol;
  symbol.outcome = draw_with_options(drawn, text, toupper, options);
  if (!symbol.outcome.drawn())
    return symbol;
  const int q = layout::quiet_zone;
  const int dx = q - code39::left_edge, dy = q - code39::top_edge;
  // Starting at left_edge leaves a width of two quiet zones when no band is black.
  int bars_right = code39::left_edge;
  for (twips_rect b : drawn.bands()) {
    if (b.c == code39::black)
      bars_right = std::max(bars_right, b.left + b.width);
    b.left += dx;
    b.top += dy;
    symbol.bands.push_back(b);
  }
  // The white gap after the stop character falls inside the quiet zone.
  symbol.width = bars_right - code39::left_edge + 2 * q;
  symbol.height = code39::bottom_edge - code39::top_edge + 2 * q;
  if (const auto& run = drawn.run())
    symbol.run = moved(*run, dx, dy);
  if (const auto& line = drawn.under_bars()) {
    symbol.under_bars = moved(*line, dx, dy);
    symbol.height += caption_layout::depth;
  }
  return symbol;
}

std::vector<fine_bar> vector_bars(const symbol_drawing& symbol) {
  if (symbol.run)
    return fine_bars(*symbol.run);
  std::vector<fine_bar> out;
  // Horizontal figures are in thousandths of a twip, and the long long factor keeps the product
  // from overflowing an int; tops and bottoms stay in twips.
  for (const twips_rect& b : symbol.bands)
    if (b.c != code39::white)
      out.push_back({b.left * 1000LL, b.width * 1000LL, b.top, b.top + b.height});
  return out;
}
