#pragma once

#include "code39/surface.h"

#include <vector>

// Whole device dots for a symbol on a printer or in a bitmap. A narrow
// element becomes n = max(1, round(20 twips in dots)) dots and a wide one
// exactly 2n, so the wide-to-narrow ratio stays 2.00 on paper; rounding
// every edge at the device's own scale instead gives 4 or 5 dots at 300
// dpi and a local ratio of 1.6.
//
// Across, twips map to dots at n dots per narrow width, measured from an
// origin on the symbol's module grid (its first bar's left edge), so every
// edge of the symbol lands on a whole dot and the rest of the page scales
// with it. Down, twips map at the device's own scale, rounded.
class dot_grid {
public:
  // origin_twips: an x on the symbol's grid, such as the first bar's edge.
  dot_grid(int dpi_x, int dpi_y, int origin_twips);

  int narrow_dots() const { return narrow_; }
  int x(int twips) const;
  int y(int twips) const;

private:
  int dpi_y_;
  int origin_twips_;
  long long origin_dots_;
  int narrow_;
};

// A rectangle in whole dots, right and bottom exclusive.
struct dot_rect {
  int left, top, right, bottom;
  code39::color c;
  bool operator==(const dot_rect&) const = default;
};

// Rectangles in twips (left, top, width, height) mapped onto the grid.
template <class Rect>
std::vector<dot_rect> to_dots(const std::vector<Rect>& rects, const dot_grid& g) {
  std::vector<dot_rect> out;
  out.reserve(rects.size());
  for (const Rect& r : rects)
    out.push_back({g.x(r.left), g.y(r.top), g.x(r.left + r.width), g.y(r.top + r.height), r.c});
  return out;
}
