#include "model/dot_grid.h"

#include "code39/drawsymbol.h"
#include "model/layout.h"

#include <algorithm>
#include <cmath>

namespace {

long long nearest(double v) { return std::llround(v); }

} // namespace

dot_grid::dot_grid(int dpi_x, int dpi_y, int origin_twips)
    : dpi_y_(dpi_y), origin_twips_(origin_twips),
      origin_dots_(nearest(origin_twips * double(dpi_x) / layout::twips_per_inch)),
      narrow_(std::max(
          1, int(nearest(code39::narrow_width * double(dpi_x) / layout::twips_per_inch)))) {}

int dot_grid::x(int twips) const {
  // Exact on the grid: a multiple of the narrow width from the origin is a
  // multiple of n dots from the origin's dot.
  const long long from = twips - origin_twips_;
  const long long w = code39::narrow_width;
  const long long modules = from >= 0 ? from / w : -((-from + w - 1) / w);
  const long long rest = from - modules * w;
  return int(origin_dots_ + modules * narrow_ + nearest(double(rest) * narrow_ / w));
}

int dot_grid::y(int twips) const {
  return int(nearest(twips * double(dpi_y_) / layout::twips_per_inch));
}
