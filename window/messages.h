#pragma once

#include "drawsymbol.h"

#include <string>

// Messages the windows show, in Italian.
namespace messages {

inline constexpr char16_t title[] = u"Quendle";

// Which characters stopped the drawing, where, and what Code 39 accepts.
std::u16string refused(const code39::draw_outcome& outcome);

std::u16string no_printer();
std::u16string print_failed();

} // namespace messages
