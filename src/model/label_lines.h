#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A label's text lines under its symbol, in twips: each line on a pitch of
// its own, set in Helvetica at 10 points, or smaller when it is too long
// for the label, down to 6 points, the least still read at arm's length.
namespace line_layout {
inline constexpr int size = 200;
inline constexpr int least = 120;
inline constexpr int pitch = 240;
// From a line's top to its baseline: accents above the capitals stay inside.
inline constexpr int baseline = 190;
// White inside the label's edges around the lines, 1.5 mm: a printer that
// shifts its page by as much still puts no letter off the label.
inline constexpr int margin = 85;
} // namespace line_layout

// The em a line is set at within a width: 10 points, or the largest whole
// twip under it that fits, down to 6 points; 0 when even that is too wide.
int line_size(const std::u16string& text, double width);

// The width a line takes at 6 points, for the message when it does not fit.
double least_width(const std::u16string& text);

// The first character (a code point) of a line the labels' font does not
// show, or 0.
char32_t unshown(const std::u16string& text);

// Twips the lines take under the symbol, and the white the label keeps
// around everything when it has lines.
double lines_height(std::size_t lines);
double lines_margin(std::size_t lines);
