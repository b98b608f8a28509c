#pragma once

#include "code39/drawsymbol.h"
#include "model/kept_drawing.h"
#include "model/symbol_options.h"

#include <optional>
#include <string>
#include <vector>

// The whole symbol of a text, not clipped by any window, as data for the
// outputs that carry it elsewhere (files, the clipboard, the command line).
struct symbol_drawing {
  code39::draw_outcome outcome;
  // Placed with ten narrow widths of white on every side: the first bar
  // starts at x = quiet_zone, the bars' tops stand at y = quiet_zone.
  std::vector<twips_rect> bands;
  // The line under the bars, when the options ask for it: the quiet zone
  // below then starts under it.
  std::optional<caption> under_bars;
  // The bars' elements, placed as the bands: what bitmaps lay out on whole
  // pixels and vector files take the reduction from.
  std::optional<symbol_run> run;
  // Twips, quiet zone included; 0 when the text was refused.
  int width = 0, height = 0;
};

// Draws the text with drawsymbol on a surface as wide as the symbol needs.
symbol_drawing symbol_of(const std::u16string& text, const code39::upper_caser& toupper,
                         const symbol_options& options = {});

// The symbol's bars for vector files (SVG, PDF, EMF), left to right: its
// black bands, narrowed by the run's reduction exactly.
std::vector<fine_bar> vector_bars(const symbol_drawing& symbol);
