#pragma once

#include "model/symbol_drawing.h"

#include <string>

// UTF-8 text of a standalone SVG file: width and height in millimetres, a
// viewBox in twips, a white background, the black bars and the line under
// the bars when the symbol has one (sans-serif text). Empty when the
// symbol was refused.
std::string symbol_svg(const symbol_drawing& symbol);
