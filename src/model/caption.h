#pragma once

#include "code39/surface.h"
#include "model/dot_grid.h"
#include "model/layout.h"

#include <string>

// The text under the bars as a scanner's user reads it: what the symbol
// carries, check character included, without the start and stop asterisks;
// with Full ASCII the text as typed, not its pairs.
// Placed once here in twips; every output only paints it, centred on
// `centre` at `baseline`, clipped to `box`.
struct caption {
  std::u16string text;
  int centre;      // x the line is centred on: the middle of the bars
  int baseline;    // y of the baseline
  int size;        // the font's em height
  layout::box box; // where its ink may fall: under the bars, within their width
  code39::color c = code39::black;
  bool operator==(const caption&) const = default;
};

namespace caption_layout {

// 10 points, a plain sans-serif body size; a point is 20 twips.
inline constexpr int size = 200;
// The line's box starts one narrow width under the bars, so no letter
// touches them.
inline constexpr int gap = 20;
// The baseline, below the bars' bottom: the capitals' tops (about 0.75 em)
// stay well clear of the gap.
inline constexpr int baseline = 250;
// The line takes this much under the bars' bottom, descenders included;
// the picture has 425 twips there.
inline constexpr int depth = 375;

} // namespace caption_layout

// The line under a symbol that reads as `text` (what a scanner gives back,
// check character included) whose bars start at bars_left, end at
// bars_bottom and are bars_width twips wide. Its box spans the bars' width:
// a 10-point letter is never wider than the 260 twips a character takes in
// the bars (a Full ASCII pair takes twice that), so the text stays inside
// it and off the quiet zone. A control character, which Full ASCII
// carries, shows as a space.
caption caption_under(const std::u16string& text, int bars_left, int bars_bottom,
                      long long bars_width);

// The line on a grid of whole dots, in the grid's dots: centred on the
// same dots as the bars the grid lays out.
caption caption_on_grid(const caption& line, const dot_grid& grid, int dpi_y);

// The same line moved by dx, dy.
caption moved(caption c, int dx, int dy);
