#pragma once

#include "code39/drawsymbol.h"
#include "model/kept_drawing.h"

#include <string>

// What the user chose in the "Opzioni" menu, applied at the next drawing.
// Both off by default: the symbol is then exactly the text's.
struct symbol_options {
  bool caption = false;         // the text under the bars
  bool check_character = false; // the modulo-43 check character
  bool operator==(const symbol_options&) const = default;
};

// Draws the text's symbol on the picture with drawsymbol, then, when asked
// for and the text was drawn, keeps the line under the bars beside it.
code39::draw_outcome draw_with_options(kept_drawing& picture, const std::u16string& text,
                                       const code39::upper_caser& toupper,
                                       const symbol_options& options);
