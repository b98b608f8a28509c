#pragma once

#include "code39/drawsymbol.h"

#include <string>

// What a screen reader says of the picture: the symbol's text as it is
// drawn, start and stop characters included, or that nothing is drawn.
std::u16string picture_description(const code39::draw_outcome& outcome);

// The picture before anything is drawn.
std::u16string blank_picture_description();
