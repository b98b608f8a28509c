#pragma once

#include <algorithm>
#include <cmath>

// Where everything of the main window stands, in twips (1/1440 inch).
namespace layout {

inline constexpr int twips_per_inch = 1440;

struct box {
  int left, top, width, height;
  bool operator==(const box&) const = default;
};

inline constexpr int client_width = 5535;
inline constexpr int client_height = 1620;

inline constexpr box picture1{0, 0, 5535, 975};
inline constexpr box text1{0, 1200, 2775, 375};
inline constexpr box command1{2880, 1200, 2535, 375};

// White paper kept around the printed window image; with the 50 twips the
// picture leaves before the symbol, well over ten narrow widths of quiet
// zone.
inline constexpr int print_margin = 720;

// White kept around the symbol on paper, ten narrow widths, whatever the
// picture's background colour: a scanner needs that quiet zone.
inline constexpr int quiet_zone = 200;

// The part of a box inside an area; empty (no width or height) when none.
inline box clipped(const box& b, const box& area) {
  const int left = std::max(b.left, area.left), top = std::max(b.top, area.top);
  const int right = std::min(b.left + b.width, area.left + area.width);
  const int bottom = std::min(b.top + b.height, area.top + area.height);
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// The picture's own area, in its own twips.
inline constexpr box picture_area{0, 0, picture1.width, picture1.height};

// Logical pixels of a window position at a given DPI, to the nearest one.
inline int logical_pixels(int twips, int dpi) {
  return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / twips_per_inch));
}

// A control's box in logical pixels: its edges, not its size, are rounded,
// so that neighbours stay as far apart as their twips say.
inline box pixel_box(const box& b, int dpi) {
  const int left = logical_pixels(b.left, dpi);
  const int top = logical_pixels(b.top, dpi);
  return {left, top, logical_pixels(b.left + b.width, dpi) - left,
          logical_pixels(b.top + b.height, dpi) - top};
}

// The device pixel that contains a twip. Floor, not rounding: rounding makes
// bars a pixel too wide and the symbol unreadable.
inline int device_pixel(int twips, double pixels_per_twip) {
  return static_cast<int>(std::floor(twips * pixels_per_twip));
}

} // namespace layout
