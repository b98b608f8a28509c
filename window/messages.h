#pragma once

#include "drawsymbol.h"

#include <string>

// Messages the windows show, in Italian.
namespace messages {

inline constexpr char16_t title[] = u"Quendle";

// Which characters stopped the drawing, where, and what Code 39 accepts.
std::u16string refused(const code39::drawoutcome& outcome);

std::u16string noprinter();
std::u16string printfailed();

} // namespace messages
