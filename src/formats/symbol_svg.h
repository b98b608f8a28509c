#pragma once

// symbol_svg.h: the whole symbol as an SVG document.
//
//   std::string symbol_svg(const symbol_drawing& symbol);
//
// UTF-8 text of a standalone SVG file: width and height in millimetres, a
// viewBox in twips, a white background, the black bars and the line under
// the bars when the symbol has one (sans-serif text). Empty when the
// symbol was refused.

#include "model/symbol_drawing.h"

#include <string>

std::string symbol_svg(const symbol_drawing& symbol);
