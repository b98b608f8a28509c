#pragma once

#include "model/dot_grid.h"

#include <cstddef>
#include <vector>

// A black-and-white picture in whole dots, the one every bitmap output
// paints from: one bit a dot, rows top down, a row's first dot in the high
// bit of its first byte, a set bit white. Rows are padded to whole 32-bit
// words, as a Windows DIB wants them; the padding is white and is no dot.
class raster {
public:
  raster() = default;
  // width x height dots of white with the rectangles painted on it in
  // order, each clipped to the picture: black where its colour is darker
  // than middle grey, white otherwise.
  raster(int width, int height, const std::vector<dot_rect>& rects = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // Bytes from one row to the next.
  std::size_t stride() const { return stride_; }
  // Bytes of a row that hold dots, the last one maybe in part.
  std::size_t row_bytes() const { return (std::size_t(width_) + 7) / 8; }
  const unsigned char* row(int y) const { return bits_.data() + std::size_t(y) * stride_; }
  bool white(int x, int y) const { return row(y)[x >> 3] & (0x80 >> (x & 7)); }

  // Every row, for a platform that draws on the dots itself (the letters
  // under the bars) in this same layout.
  unsigned char* data() { return bits_.data(); }
  const unsigned char* data() const { return bits_.data(); }
  std::size_t size() const { return bits_.size(); }

private:
  int width_ = 0, height_ = 0;
  std::size_t stride_ = 0;
  std::vector<unsigned char> bits_;
};
