#pragma once

#include <cstdint>

namespace code39 {

// A 24-bit RGB value, 0xRRGGBB.
using color = std::uint32_t;

inline constexpr color black = 0x000000;
inline constexpr color white = 0xFFFFFF;

// The drawing surface the symbol is drawn on. Coordinates are twips, origin
// at the top-left corner, x to the right and y downward.
class surface {
public:
  virtual ~surface() = default;

  // Fills the whole area with its background and forgets earlier drawing.
  virtual void clear() = 0;

  // A solid line one device pixel wide; what falls outside is clipped.
  virtual void line(int x1, int y1, int x2, int y2, color c) = 0;

  // count one-twip vertical lines at x, x + 1, ..., each from y1 to y2, in
  // the order a line at a time would draw them. A surface that keeps runs
  // of lines may take them at once.
  virtual void lines(int x, int count, int y1, int y2, color c) {
    for (int i = 0; i < count; ++i)
      line(x + i, y1, x + i, y2, c);
  }

  // Width of the area in twips. Nothing at x >= scale_width() can be seen, so a
  // drawing may stop there.
  virtual int scale_width() const = 0;
};

} // namespace code39
