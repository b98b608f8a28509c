/*
 * Maps twips to whole device dots and lays a run's elements on them. A grid built on a run keeps
 * two parallel lists of element edges, in twips and in dots; x() interpolates between them inside
 * the run and counts modules outside it. run_dots adds up the same element widths from the run's
 * left edge, so its grid must be built on the same run for both to agree.
 */
#include "model/dot_grid.h"

#include "code39/drawsymbol.h"
#include "model/layout.h"

#include <algorithm>
#include <cmath>

namespace {

long long nearest(double v) { return std::llround(v); }

int narrow_of(int dpi_x) {
  return std::max(1, int(nearest(code39::narrow_width * double(dpi_x) / layout::twips_per_inch)));
}

} // namespace

dot_grid::dot_grid(int dpi_x, int dpi_y, int origin_twips)
    : dpi_y_(dpi_y), origin_twips_(origin_twips),
      origin_dots_(nearest(origin_twips * double(dpi_x) / layout::twips_per_inch)),
      narrow_(narrow_of(dpi_x)), wide_(2 * narrow_) {}

dot_grid::dot_grid(int dpi_x, int dpi_y, const symbol_run& run) : dot_grid(dpi_x, dpi_y, run.left) {
  wide_ = int(nearest(double(run.wide_twips) * narrow_ / code39::narrow_width));
  if (run.reduction > 0) {
    // The reduction is in hundredths of a millimetre: 5 at 300 dpi is 0.59 dots, rounded to 1. The
    // upper limit is applied last, so a one-dot narrow element gets 0.
    const long long k = nearest(run.reduction / 100.0 * dpi_x / 25.4);
    reduction_ = int(std::min<long long>(std::max<long long>(k, 1), narrow_ - 1));
  }
  twips_.reserve(run.wide.size() + 1);
  dots_.reserve(run.wide.size() + 1);
  long long t = 0, d = 0;
  // The leading zero puts element i between entries i and i + 1.
  twips_.push_back(t);
  dots_.push_back(d);
  for (bool w : run.wide) {
    twips_.push_back(t += w ? run.wide_twips : code39::narrow_width);
    dots_.push_back(d += w ? wide_ : narrow_);
  }
}

long long dot_grid::modules(long long from) const {
  // Exact on the grid: a multiple of the narrow width from the origin is a
  // multiple of n dots from the origin's dot.
  const long long w = code39::narrow_width;
  // Rounds down left of the origin too, so that rest stays from 0 to w - 1: with w at 20, -1 gives
  // m = -1 and rest = 19.
  const long long m = from >= 0 ? from / w : -((-from + w - 1) / w);
  const long long rest = from - m * w;
  return m * narrow_ + nearest(double(rest) * narrow_ / w);
}

int dot_grid::x(int twips) const {
  const long long from = twips - origin_twips_;
  if (twips_.size() < 2 || from <= 0)
    return int(origin_dots_ + modules(from));
  if (from >= twips_.back())
    return int(origin_dots_ + dots_.back() + modules(from - twips_.back()));
  // Here from lies strictly inside the run, so entry i + 1 exists. A twip on an edge belongs to
  // the element starting there.
  const std::size_t i =
      std::size_t(std::upper_bound(twips_.begin(), twips_.end(), from) - twips_.begin()) - 1;
  const long long in = from - twips_[i];
  return int(
      origin_dots_ + dots_[i] +
      nearest(double(in) * double(dots_[i + 1] - dots_[i]) / double(twips_[i + 1] - twips_[i])));
}

int dot_grid::y(int twips) const {
  return int(nearest(twips * double(dpi_y_) / layout::twips_per_inch));
}

std::vector<dot_rect> run_dots(const symbol_run& run, const dot_grid& grid, int clip_right) {
  std::vector<dot_rect> out;
  const int origin = grid.x(run.left), top = grid.y(run.top), bottom = grid.y(run.bottom);
  const int clip = grid.x(clip_right);
  const int k = grid.reduction_dots();
  long long twips = run.left;
  int left = origin;
  for (std::size_t i = 0; i < run.wide.size() && twips < clip_right; ++i) {
    const bool bar = i % 2 == 0;
    // The next element starts from the full width; the reduction moves only the painted edges.
    // With k = 3 a bar loses 1 dot on its left and 2 on its right.
    const int right = left + (run.wide[i] ? grid.wide_dots() : grid.narrow_dots());
    const int l = std::min(bar ? left + k / 2 : left, clip);
    const int r = std::max(l, std::min(bar ? right - (k - k / 2) : right, clip));
    out.push_back({l, top, r, bottom, bar ? code39::black : code39::white});
    twips += run.wide[i] ? run.wide_twips : code39::narrow_width;
    left = right;
  }
  return out;
}
