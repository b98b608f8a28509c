#include "win32/symbol_picture.h"

#include "formats/symbol_bitmap.h"
#include "win32/caption_painter.h"

#include <cstring>

namespace {

// GDI paints the line into a copy of the picture as a one-bit DIB section,
// which has the raster's own layout: rows top down, padded to 32 bits,
// palette entry 0 black and 1 white.
void paint_line(raster& picture, const caption& line) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colours[2];
  } info{};
  info.h.biSize = sizeof info.h;
  info.h.biWidth = picture.width();
  info.h.biHeight = -picture.height();
  info.h.biPlanes = 1;
  info.h.biBitCount = 1;
  info.h.biCompression = BI_RGB;
  info.colours[1] = {255, 255, 255, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                 &bits, nullptr, 0);
  if (!dib)
    return;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc) {
    std::memcpy(bits, picture.data(), picture.size());
    const HGDIOBJ old = SelectObject(dc, dib);
    paint_caption(dc, line, 1.0, 1.0);
    GdiFlush();
    std::memcpy(picture.data(), bits, picture.size());
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  DeleteObject(dib);
}

} // namespace

raster symbol_picture(const symbol_drawing& symbol, int dpi) {
  const symbol_bitmap b = bitmap_of(symbol, dpi);
  raster picture = raster_of(b);
  if (b.line && !picture.empty())
    paint_line(picture, *b.line);
  return picture;
}
