#pragma once

#include "code39/surface.h"
#include "model/dot_rect.h"
#include "model/symbol_run.h"

#include <cstddef>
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
//
// Laid on a symbol's run, a wide element is the whole number of dots
// nearest the ratio times n (2n at 2:1, 10 dots at 2.5:1 where n is 4), the
// run's edges fall where its elements' dots add up to, and what stands
// right of it keeps its distance in modules from the run's end. A twip
// inside an element maps in proportion within it.
class dot_grid {
public:
  // origin_twips: an x on the symbol's grid, such as the first bar's edge.
  dot_grid(int dpi_x, int dpi_y, int origin_twips);
  // On a run's elements, with the run's first bar as the origin.
  dot_grid(int dpi_x, int dpi_y, const symbol_run& run);

  int narrow_dots() const { return narrow_; }
  // round(ratio × n): 2n at the window's own ratio.
  int wide_dots() const { return wide_; }
  // The run's reduction on these dots: the nearest whole number, at least
  // one when there is a reduction at all, at most n - 1 (0 where n is 1).
  int reduction_dots() const { return reduction_; }
  int x(int twips) const;
  int y(int twips) const;

private:
  long long modules(long long from_twips) const;

  int dpi_y_;
  int origin_twips_;
  long long origin_dots_;
  int narrow_;
  int wide_;
  int reduction_ = 0;
  // The run's element edges from its origin, in twips and in dots.
  std::vector<long long> twips_, dots_;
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

// A run's elements on a grid laid on it, in order, from the run's top to
// its bottom: bars black, narrowed by the grid's reduction (the left edge
// in by half of it, the right by the rest), spaces white. Only the
// elements that start left of clip_right twips, cut there; a bar cut inside
// its reduction keeps no width.
std::vector<dot_rect> run_dots(const symbol_run& run, const dot_grid& grid, int clip_right);
