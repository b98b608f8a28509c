/*
 * Turns a list of coloured rectangles into a one-bit picture and packs such a picture as a DIB in
 * global memory. rasterise starts from white and paints in list order, so a later rectangle covers
 * an earlier one. dib_global puts the header, the palette and the rows into one block, turning the
 * rows upside down. Both use the same stride, so a row is copied as it is.
 */
#include "win32/mono_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The weights add up to 1000, so the test stays in integers: pure red gives 76245 and is dark,
// pure green 149685 and is not.
bool dark(code39::color c) {
  const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return r * 299 + g * 587 + b * 114 < 128 * 1000;
}

// The leftmost pixel is the highest bit: x = 10 is mask 0x20 of byte 1. The caller clamps from and
// to; nothing is checked here.
void fill_row(unsigned char* row, int from, int to, bool white) {
  for (int x = from; x < to; ++x) {
    const unsigned char bit = static_cast<unsigned char>(0x80u >> (x & 7));
    if (white)
      row[x >> 3] |= bit;
    else
      row[x >> 3] &= static_cast<unsigned char>(~bit);
  }
}

} // namespace

mono_bitmap rasterise(int width, int height, const std::vector<dot_rect>& rects) {
  mono_bitmap out;
  out.width = std::max(0, width);
  out.height = std::max(0, height);
  // Rounded up to 32 bits: a width of 33 takes 8 bytes.
  out.stride = (out.width + 31) / 32 * 4;
  out.bits.assign(static_cast<std::size_t>(out.stride) * out.height, 0xFF);
  for (const dot_rect& r : rects) {
    const int left = std::clamp(r.left, 0, out.width), right = std::clamp(r.right, 0, out.width);
    const int top = std::clamp(r.top, 0, out.height), bottom = std::clamp(r.bottom, 0, out.height);
    const bool white = !dark(r.c);
    for (int y = top; y < bottom; ++y)
      fill_row(&out.bits[static_cast<std::size_t>(y) * out.stride], left, right, white);
  }
  return out;
}

HGLOBAL dib_global(const mono_bitmap& picture, int dpi) {
  const std::size_t head = sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, head + picture.bits.size());
  if (!memory)
    return nullptr;
  auto* p = static_cast<unsigned char*>(GlobalLock(memory));
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = picture.width;
  h.biHeight = picture.height; // positive: rows bottom up
  h.biPlanes = 1;
  h.biBitCount = 1;
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(picture.bits.size());
  // Pixels a metre: 300 dpi gives 11811.
  h.biXPelsPerMeter = h.biYPelsPerMeter = static_cast<LONG>(std::lround(dpi / 0.0254));
  h.biClrUsed = h.biClrImportant = 2;
  std::memcpy(p, &h, sizeof h);
  const RGBQUAD palette[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  std::memcpy(p + sizeof h, palette, sizeof palette);
  unsigned char* rows = p + head;
  // The top row goes last, as the positive height demands.
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(rows + static_cast<std::size_t>(picture.height - 1 - y) * picture.stride,
                &picture.bits[static_cast<std::size_t>(y) * picture.stride],
                static_cast<std::size_t>(picture.stride));
  GlobalUnlock(memory);
  return memory;
}
