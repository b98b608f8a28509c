#pragma once

#include <cmath>

// Where everything of the main window stands, in twips (1/1440 inch).
namespace layout {

inline constexpr int twipsperinch = 1440;

struct box {
  int left, top, width, height;
};

inline constexpr int clientwidth = 5535;
inline constexpr int clientheight = 1620;

inline constexpr box picture1{0, 0, 5535, 975};
inline constexpr box text1{0, 1200, 2775, 375};
inline constexpr box command1{2880, 1200, 2535, 375};

// White paper kept around the printed window image; with the 50 twips the
// picture leaves before the symbol, well over ten narrow widths of quiet
// zone.
inline constexpr int printmargin = 720;

// White kept around the symbol on paper, ten narrow widths, whatever the
// picture's background colour: a scanner needs that quiet zone.
inline constexpr int quietzone = 200;

// Logical pixels of a window position at a given DPI, to the nearest one.
inline int logicalpixels(int twips, int dpi) {
  return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / twipsperinch));
}

// The device pixel that contains a twip. Floor, not rounding: rounding makes
// bars a pixel too wide and the symbol unreadable.
inline int devicepixel(int twips, double pixelspertwip) {
  return static_cast<int>(std::floor(twips * pixelspertwip));
}

} // namespace layout
