/*
 * Holds one byte a pixel, row after row without padding, so the painted buffer goes to zbar as it
 * is, its width also its stride.
 */
#include "support/grey_image.h"

#include "support/zbar_decode.h"

#include <algorithm>

grey_image::grey_image(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, 0xFF) {}

void grey_image::fill(int left, int top, int right, int bottom, code39::color c) {
  // A rectangle wholly outside turns empty and paints nothing: on a width of 10, columns 12 to 15
  // become 12 to 10.
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, width_), bottom = std::min(bottom, height_);
  const unsigned char grey = c == code39::black ? 0x00 : 0xFF;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      pixels_[std::size_t(y) * width_ + x] = grey;
}

std::vector<std::string> grey_image::decode() const {
  return zbar_decode(pixels_.data(), width_, height_, width_);
}
