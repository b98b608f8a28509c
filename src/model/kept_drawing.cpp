/*
 * Keeps what is drawn as bands in one list, in call order, which bounds() and screen_rect() turn
 * into an extent and into pixels. Upright lines go through lines(), which widens the last band
 * where it can; slanted ones add one-twip squares. A call that alters the list ends in changed().
 */
#include "model/kept_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

void kept_drawing::clear() {
  bands_.clear();
  caption_.reset();
  run_.reset();
  changed();
}

void kept_drawing::line(int x1, int y1, int x2, int y2, code39::color c) {
  if (x1 == x2) {
    lines(x1, 1, y1, y2, c);
    return;
  }
  // At least 1 here, since x1 and x2 differ, so the divisions below hold. Both ends are kept:
  // (0,0) to (4,2) takes 4 steps and gives 5 squares, at y 0, 0, 1, 1, 2.
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int s = 0; s <= steps; ++s) {
    const int x = x1 + (x2 - x1) * s / steps, y = y1 + (y2 - y1) * s / steps;
    bands_.push_back({x, y, 1, 1, c});
  }
  changed();
}

void kept_drawing::lines(int x, int count, int y1, int y2, code39::color c) {
  if (count <= 0)
    return;
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (!bands_.empty()) {
    twips_rect& last = bands_.back();
    // Only the last band may grow, and only rightwards, so no band moves past another in drawing
    // order.
    if (last.c == c && last.top == top && last.height == bottom - top &&
        last.left + last.width == x) {
      last.width += count;
      changed();
      return;
    }
  }
  bands_.push_back({x, top, count, bottom - top, c});
  changed();
}

std::optional<layout::box> kept_drawing::bounds() const {
  if (bands_.empty())
    return std::nullopt;
  int left = std::numeric_limits<int>::max(), top = left;
  int right = std::numeric_limits<int>::min(), bottom = right;
  for (const twips_rect& b : bands_) {
    left = std::min(left, b.left);
    right = std::max(right, b.left + b.width);
    top = std::min(top, b.top);
    bottom = std::max(bottom, b.top + b.height);
  }
  return layout::box{left, top, right - left, bottom - top};
}

dot_rect screen_rect(const twips_rect& b, double kx, double ky) {
  return {layout::device_pixel(b.left, kx), layout::device_pixel(b.top, ky),
          layout::device_pixel(b.left + b.width - 1, kx) + 1,
          layout::device_pixel(b.top + b.height, ky) + 1, b.c};
}
