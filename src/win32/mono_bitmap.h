#pragma once

#include "model/dot_grid.h"

#include <vector>
#include <windows.h>

// A black-and-white picture, one bit a pixel, rows top down, each row
// padded to whole 32-bit words as a DIB wants them; a set bit is white.
struct mono_bitmap {
  int width = 0, height = 0;
  int stride = 0; // bytes a row
  std::vector<unsigned char> bits;
};

// A white picture with the rectangles filled on it in order; a colour
// darker than middle grey counts as black.
mono_bitmap rasterise(int width, int height, const std::vector<dot_rect>& rects);

// The picture as a packed DIB (CF_DIB) at a resolution, in moveable memory
// the clipboard can own. Null when out of memory.
HGLOBAL dib_global(const mono_bitmap& picture, int dpi);
