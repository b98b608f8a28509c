#pragma once

#include "model/symbol_drawing.h"

// How wide a bitmap of the symbol prints, against the symbol's true width.
// Bars in whole pixels are n or 2n pixels for 20 or 40 twips, so at a
// screen's resolution the file prints far from true size (96 dpi: 25 %
// small), and at a printer's close to it.
struct print_size {
  double true_mm = 0, file_mm = 0;
  // More than 2 % from true size: worth telling the user.
  bool off() const;
};

print_size print_size_of(const symbol_drawing& symbol, int dpi);

// The same for any symbol, from the resolution alone: every width of a
// symbol is a whole number of narrow widths, so a PNG prints at n over the
// narrow width's exact pixels of its true size. In percent, rounded.
int png_scale_percent(int dpi);
