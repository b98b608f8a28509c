#pragma once

#include "surface.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace code39 {

inline constexpr int topedge = 50;
inline constexpr int bottomedge = 550;
inline constexpr int leftedge = 50;
inline constexpr int narrowwidth = 20;

// Twips one character takes with its gap: six narrow, three wide, one gap.
inline constexpr int characterwidth = 6 * narrowwidth + 3 * 2 * narrowwidth + narrowwidth;

// A code unit Code 39 cannot carry, at its position (from 1) in the
// upper-cased text.
struct refusedunit {
  std::size_t position;
  char16_t unit;
};

struct drawoutcome {
  std::vector<refusedunit> refused;
  bool drawn() const { return refused.empty(); }
};

// The platform's locale-aware upper-casing.
using uppercaser = std::function<std::u16string(const std::u16string&)>;

// Clears the surface and draws "*" + upper-cased text + "*" as one-twip
// vertical lines. A text holding anything but the 43 data characters after
// upper-casing is refused: the surface stays cleared and the outcome names
// every unit that stopped it.
drawoutcome drawsymbol(surface& picture, const std::u16string& text, const uppercaser& toupper);

} // namespace code39
