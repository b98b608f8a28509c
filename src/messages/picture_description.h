#pragma once

#include "code39/drawsymbol.h"

#include <string>

// What a screen reader says of the picture: the symbol's text as it is
// drawn, start and stop characters included, or that nothing is drawn; and
// when the picture shows only the start of the symbol, that paper and files
// carry it whole (or that it is too long for them). check_character: the
// drawing added one, which the bound does not count.
std::u16string picture_description(const code39::draw_outcome& outcome,
                                   bool check_character = false);

// The picture's tooltip: the same words on a symbol the picture shows only
// the start of, as a sentence; empty when the picture shows it whole.
std::u16string picture_tooltip(const code39::draw_outcome& outcome, bool check_character = false);

// The picture before anything is drawn.
std::u16string blank_picture_description();
