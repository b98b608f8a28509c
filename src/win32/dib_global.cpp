/*
 * Lays out header, palette and pixel rows in one global block. The block is returned unlocked and
 * is the caller's to free until the clipboard takes it.
 */
#include "win32/dib_global.h"

#include <cmath>
#include <cstring>

HGLOBAL dib_global(const raster& picture, int dpi) {
  // 40 bytes of header and two palette entries of 4: the rows start at byte 48.
  const std::size_t head = sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, head + picture.size());
  if (!memory)
    return nullptr;
  auto* p = static_cast<unsigned char*>(GlobalLock(memory));
  if (!p) {
    GlobalFree(memory);
    return nullptr;
  }
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = picture.width();
  h.biHeight = picture.height(); // positive: rows bottom up
  h.biPlanes = 1;
  h.biBitCount = 1;
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(picture.size());
  // Dots an inch become dots a metre: 300 / 0.0254 rounds to 11811.
  h.biXPelsPerMeter = h.biYPelsPerMeter = static_cast<LONG>(std::lround(dpi / 0.0254));
  h.biClrUsed = h.biClrImportant = 2;
  std::memcpy(p, &h, sizeof h);
  const RGBQUAD palette[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  std::memcpy(p + sizeof h, palette, sizeof palette);
  unsigned char* rows = p + head;
  // In a picture 10 rows high, row 0 goes to place 9. Rows are copied by their stride, which must
  // be the DWORD-padded one a DIB expects.
  for (int y = 0; y < picture.height(); ++y)
    std::memcpy(rows + static_cast<std::size_t>(picture.height() - 1 - y) * picture.stride(),
                picture.row(y), picture.stride());
  GlobalUnlock(memory);
  return memory;
}
