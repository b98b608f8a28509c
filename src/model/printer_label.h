#pragma once

#include "model/label_look.h"
#include "model/label_symbol.h"
#include "model/symbol_drawing.h"

#include <optional>
#include <string>

// A label's size in a thermal printer's own dots.
struct label_dots {
  int width = 0, height = 0;
  bool operator==(const label_dots&) const = default;
};

// A symbol laid on a label of a label printer, in the printer's dots, as the
// printer's own Code 39 draws it: a narrow element n whole dots, a wide one
// the whole number nearest the ratio times n, the bars and the line under
// them centred on the label with ten n of quiet zone either side.
struct printer_label {
  label_dots label;
  int narrow = 0, wide = 0;
  // The ratio as the printer takes it, in tenths: the one whose times n
  // rounds and truncates to `wide` alike.
  int ratio_tenths = 20;
  int bars_left = 0, bars_top = 0; // the first bar's top-left corner
  int bars_width = 0, bar_height = 0;
  // Dots under the bars kept for the text under them; 0 without it.
  int caption_height = 0;
  // The text under the bars: the printer's own line under its Code 39,
  // except with Full ASCII, whose line would show the pairs: then this
  // text as typed, centred under the bars in letters caption_size dots
  // high, from caption_top.
  bool printer_caption = false;
  std::u16string caption_text;
  int caption_top = 0, caption_size = 0;
  // Whether the symbol and its quiet zone stand on the label.
  bool fits = true;
  // The data characters the printer draws between start and stop, the
  // check character included: computed here rather than by ^B3's own flag,
  // which not every ZPL printer and emulator honours.
  std::u16string data;
};

namespace printer_label_bounds {
// Dots a narrow element may take in ZPL's ^BY.
inline constexpr int most_narrow = 10;
} // namespace printer_label_bounds

// The drawn symbol on a label at dpi, its narrow element and its bars'
// height the symbol's own. The label is its own size with the symbol's
// margins when none is given.
printer_label label_of(const symbol_drawing& symbol, int dpi, std::optional<label_dots> label = {});

// A label of a roll, its symbol as sheets lay theirs: X on n whole dots
// (narrow_dots), a wide element 2n, the look's height, the line under the
// bars the printer's own.
printer_label label_of(const label_symbol& symbol, const label_look& look, int dpi,
                       label_dots label);

// A label's millimetres on a printer's dots, to the nearest dot.
label_dots label_in_dots(double width_mm, double height_mm, int dpi);
