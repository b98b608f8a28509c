#pragma once

#include "model/label_symbol.h"
#include "model/label_template.h"
#include "model/symbol_options.h"

// How a sheet's symbols look: the narrow bar X and the bars' height, in
// twips (neither need be a whole twip), and the two options.
struct label_look {
  double x = 20;           // the window's narrow bar, 0.353 mm
  double bar_height = 500; // the window's bars, 8.8 mm
  symbol_options options;
  // The most text lines a label of the run carries under its symbol: the
  // bars leave room for them.
  int text_lines = 0;
  bool operator==(const label_look&) const = default;
};

namespace label_bounds {
// The smallest narrow bar readers are made for.
inline constexpr double min_x_mm = 0.191;
// Ten narrow bars of white each side of the bars.
inline constexpr int quiet_modules = 10;
// The lowest bars taken: under 2 mm a hand-held scanner's line keeps on
// the bars only by luck, however well they are printed.
inline constexpr double min_bar_height_mm = 2.0;
} // namespace label_bounds

// Where a sheet is laid: a PDF in exact millimetres (dpi 0), or a printer's
// whole dots.
struct label_medium {
  int dpi_x = 0, dpi_y = 0;
  bool exact() const { return dpi_x <= 0; }
  static label_medium pdf() { return {}; }
  static label_medium printer(int dpi_x, int dpi_y) { return {dpi_x, dpi_y}; }
  bool operator==(const label_medium&) const = default;
};

// Dots a narrow bar takes on a printer: n = round(X in dots), at least one
// dot and never under 0.191 mm; a wide bar is exactly 2n.
int narrow_dots(double x_twips, int dpi);

// The narrow bar as the medium lays it, in twips: X itself in a PDF, n dots
// on a printer.
double laid_x(const label_look& look, const label_medium& medium);

// The line under the bars on a label, in twips under the bars' bottom. Its
// letter is the window's 10 points at X = 20 twips and shrinks with a
// narrower X, so that it stays within the bars' width.
struct label_caption_metrics {
  double size;     // the em
  double gap;      // from the bars to the top of the line's box
  double baseline; // from the bars to the baseline
  double depth;    // from the bars to the bottom of the line's box
};
label_caption_metrics caption_metrics(const label_look& look);

// Twips a symbol takes on its label: across, its bars and a quiet zone of
// ten narrow bars each side; down, its bars and the line under them when the
// options ask for one.
double symbol_width(const label_symbol& symbol, double laid_x);
double symbol_height(const label_look& look);

// Where the bars' top stands below the label's: the bars and their line,
// down to its baseline (what ink a capital or a digit leaves), centred
// together, as far as the line's whole box, descenders included, stays on
// the label. label_height, bar_height, baseline and depth in one unit
// (twips or dots); baseline and depth 0 without a line.
double bars_top(double label_height, double bar_height, double baseline, double depth);

// Why a look cannot go on a sheet's labels.
enum class look_problem {
  none,
  x_too_small,    // X under 0.191 mm
  x_too_wide,     // not even an empty symbol (start and stop) fits a label
  label_too_low,  // the label cannot hold the lowest bars (with the line under them)
  height_too_low, // bars lower than label_bounds::min_bar_height_mm
  height_too_big, // the bars (with the line under them) pass the label's height
};

look_problem check_look(const label_template& sheet, const label_look& look,
                        const label_medium& medium = {});

// The tallest bars a label of the sheet holds with the line under them
// when the options ask for it, and the look's text lines within their
// margins; 0 or less when it holds nothing.
double max_bar_height(const label_template& sheet, const label_look& look);

// The window's 500 twips, or less when the label holds less: with the line
// under the bars, low enough that bars and line stand centred, a margin
// above and below, where the label allows it (on 5167's 1/2 in, 3.9 mm).
double default_bar_height(const label_template& sheet, const label_look& look);
