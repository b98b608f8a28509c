#pragma once

#include "code39/surface.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace code39 {

inline constexpr int top_edge = 50;
inline constexpr int bottom_edge = 550;
inline constexpr int left_edge = 50;
inline constexpr int narrow_width = 20;

// Twips one character takes with its gap: six narrow, three wide, one gap.
inline constexpr int character_width = 6 * narrow_width + 3 * 2 * narrow_width + narrow_width;

// A character Code 39 cannot carry, as the user typed it: its position
// counts characters of the typed text from 1 (a surrogate pair is one), and
// `upper` is what upper-casing made of it.
struct refused_character {
  std::size_t position;
  std::u16string typed;
  std::u16string upper;
};

struct draw_outcome {
  std::vector<refused_character> refused;
  // The data characters drawn between start and stop, check character
  // included: what a scanner reads. Empty when the text was refused.
  std::u16string encoded;
  bool drawn() const { return refused.empty(); }
};

// What a symbol carries beyond the text; nothing by default.
struct draw_options {
  // The modulo-43 check character after the text, before the stop.
  bool check_character = false;
};

// The platform's locale-aware upper-casing.
using upper_caser = std::function<std::u16string(const std::u16string&)>;

// Clears the surface and draws "*" + upper-cased text + "*" as one-twip
// vertical lines, with the check character before the stop when the options
// ask for it. A text holding anything but the 43 data characters after
// upper-casing is refused: the surface stays cleared and the outcome names
// every typed character that stopped it.
draw_outcome drawsymbol(surface& picture, const std::u16string& text, const upper_caser& toupper,
                        const draw_options& options = {});

// The modulo-43 check character of data characters (all of them carriable):
// the sum of their character values modulo 43, as the character of that value.
char16_t check_character(const std::u16string& data);

// The characters of a text that stop it from being drawn, empty when it can
// be. Decided on the upper-cased text, named in the typed one.
std::vector<refused_character> refusals(const std::u16string& text, const std::u16string& upper,
                                        const upper_caser& toupper);

} // namespace code39
