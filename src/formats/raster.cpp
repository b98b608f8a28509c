#include "formats/raster.h"

#include <algorithm>
#include <cstring>

namespace {

bool dark(code39::color c) {
  const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return r * 299 + g * 587 + b * 114 < 128 * 1000;
}

// Dots from..to-1 of a row, a byte at a time.
void paint_row(unsigned char* row, int from, int to, bool white) {
  const int first = from >> 3, last = (to - 1) >> 3;
  for (int i = first; i <= last; ++i) {
    unsigned mask = 0xFF;
    if (i == first)
      mask &= 0xFFu >> (from & 7);
    if (i == last)
      mask &= 0xFFu << (7 - ((to - 1) & 7));
    if (white)
      row[i] = static_cast<unsigned char>(row[i] | mask);
    else
      row[i] = static_cast<unsigned char>(row[i] & ~mask);
  }
}

} // namespace

raster::raster(int width, int height, const std::vector<dot_rect>& rects)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      stride_((std::size_t(width_) + 31) / 32 * 4), bits_(stride_ * std::size_t(height_), 0xFF) {
  if (empty()) {
    width_ = height_ = 0;
    stride_ = 0;
    bits_.clear();
    return;
  }
  // Rows between the same rectangle edges are alike: each band of them is
  // painted once, on its first row, and copied down. A symbol's bars all
  // share one top and one bottom, so its picture takes three bands.
  std::vector<int> edges{0, height_};
  for (const dot_rect& r : rects) {
    edges.push_back(std::clamp(r.top, 0, height_));
    edges.push_back(std::clamp(r.bottom, 0, height_));
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
    const int top = edges[band], bottom = edges[band + 1];
    unsigned char* first = bits_.data() + std::size_t(top) * stride_;
    for (const dot_rect& r : rects) {
      const int left = std::clamp(r.left, 0, width_), right = std::clamp(r.right, 0, width_);
      if (left < right && r.top <= top && r.bottom >= bottom)
        paint_row(first, left, right, !dark(r.c));
    }
    for (int y = top + 1; y < bottom; ++y)
      std::memcpy(bits_.data() + std::size_t(y) * stride_, first, stride_);
  }
}
