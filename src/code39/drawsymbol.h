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

// Twips of a wide element at the window's own ratio, 2:1.
inline constexpr int wide_width = 2 * narrow_width;

// Twips one character takes with its gap: six narrow, three wide, one gap.
inline constexpr int character_width_of(int wide) { return 7 * narrow_width + 3 * wide; }
inline constexpr int character_width = character_width_of(wide_width);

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
  // included: what a plain scanner reads. Empty when the text was refused.
  std::u16string encoded;
  // What a scanner set to the symbol's kind gives back: the encoded
  // characters, or with Full ASCII the text as typed, followed by the check
  // character when there is one.
  std::u16string read;
  // Drawn (or refused) as Full ASCII.
  bool full_ascii = false;
  // Twips from the first bar's left edge to the last bar's right edge of
  // the whole symbol, however much of it the surface shows; 0 when refused.
  long long bars_width = 0;
  bool drawn() const { return refused.empty(); }
};

// What a symbol carries beyond the text; nothing by default.
struct draw_options {
  // The modulo-43 check character after the text, before the stop.
  bool check_character = false;
  // Every ASCII character, as pairs where Code 39 lacks it (full_ascii.h).
  // The text is taken as typed: nothing is upper-cased.
  bool full_ascii = false;
  // Twips of a wide element: 40 is the ratio 2:1, 50 is 2.5:1, 60 is 3:1.
  int wide = wide_width;
};

// The platform's locale-aware upper-casing.
using upper_caser = std::function<std::u16string(const std::u16string&)>;

// Clears the surface and draws "*" + upper-cased text + "*" as one-twip
// vertical lines, with the check character before the stop when the options
// ask for it. A text holding anything but the 43 data characters after
// upper-casing is refused: the surface stays cleared and the outcome names
// every typed character that stopped it. With Full ASCII the text is drawn
// as typed, its characters' pairs in place of them, and only characters
// past ASCII are refused.
draw_outcome drawsymbol(surface& picture, const std::u16string& text, const upper_caser& toupper,
                        const draw_options& options = {});

// The modulo-43 check character of data characters (all of them carriable):
// the sum of their character values modulo 43, as the character of that value.
char16_t check_character(const std::u16string& data);

// The characters of a text that stop it from being drawn, empty when it can
// be. Decided on the upper-cased text, named in the typed one.
std::vector<refused_character> refusals(const std::u16string& text, const std::u16string& upper,
                                        const upper_caser& toupper);

// The characters past ASCII that stop a Full ASCII text, as typed, at their
// typed positions (a surrogate pair is one character).
std::vector<refused_character> full_ascii_refusals(const std::u16string& text);

} // namespace code39
