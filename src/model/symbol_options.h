#pragma once

#include "code39/drawsymbol.h"
#include "model/kept_drawing.h"

#include <optional>
#include <string>

// What the user chose in the "Opzioni" menu, applied at the next drawing,
// and what the command line asks for one run (both programs' parsers fill
// this one struct). All off by default: the symbol is then exactly the
// text's, at the window's own geometry.
//
// The command line's flags, one member each:
//   --check          check_character = true
//   --hri            caption = true
//   --full-ascii     full_ascii = true
//   --ratio 2|2.5|3  ratio_tenths = 20, 25 or 30 (ratio_from_text reads it)
//   --reduce MM      reduction = hundredths of a millimetre, 0 to 10
//                    (reduction_from_text reads "0.03" or "0,03")
struct symbol_options {
  bool caption = false;         // the text under the bars
  bool check_character = false; // the modulo-43 check character
  // "Code 39 esteso (ASCII completo)": every ASCII character, the ones Code
  // 39 lacks as pairs; the text is then taken as typed, not upper-cased.
  bool full_ascii = false;
  // The wide-to-narrow ratio in tenths: 20 (2:1, the window's own), 25 or 30.
  int ratio_tenths = 20;
  // Bar width reduction for ink spread, in hundredths of a millimetre: every
  // bar narrower by it, the space beside it wider by as much.
  int reduction = 0;
  bool operator==(const symbol_options&) const = default;
};

namespace symbol_geometry {

// The ratios offered, in tenths; readers are made for 2.0 to 3.0.
inline constexpr int ratios[] = {20, 25, 30};
// The reduction offered: 0 to 0.10 mm in steps of 0.01 mm.
inline constexpr int max_reduction = 10;

// Twips of a wide element: the ratio times the 20-twip narrow one.
inline constexpr int wide_twips(int ratio_tenths) { return ratio_tenths * 2; }

} // namespace symbol_geometry

// "2", "2.5" or "2,5", "3" (also "2.0", "3.0") as tenths; nothing else.
std::optional<int> ratio_from_text(const std::u16string& text);
// Millimetres from 0 to 0.10 in steps of 0.01 ("0.05", "0,05", ".05", "0")
// as hundredths; nothing else.
std::optional<int> reduction_from_text(const std::u16string& text);

// Draws the text's symbol on the picture with drawsymbol at the options'
// ratio, then, when the text was drawn, keeps its elements beside the
// bands (the printer's and the bitmaps' geometry) and, when asked for, the
// line under the bars.
code39::draw_outcome draw_with_options(kept_drawing& picture, const std::u16string& text,
                                       const code39::upper_caser& toupper,
                                       const symbol_options& options);
