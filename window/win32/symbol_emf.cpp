#include "symbol_emf.h"

#include "layout.h"
#include "picture_box.h"

namespace {

// Hundredths of a millimetre, as a metafile's frame counts.
LONG himetric(int twips) {
  return static_cast<LONG>((twips * 2540LL + layout::twips_per_inch / 2) / layout::twips_per_inch);
}

// Fills rectangles with a pen of their own colour: without a pen GDI leaves
// out a rectangle's right and bottom edge. A metafile keeps no DC colours,
// so pen and brush are objects, made again only when the colour changes.
class filler {
public:
  explicit filler(HDC dc) : dc_(dc) {}
  filler(const filler&) = delete;
  filler& operator=(const filler&) = delete;
  ~filler() { release(); }

  void fill(int left, int top, int right, int bottom, code39::color c) {
    if (!pen_ || c != c_) {
      release();
      c_ = c;
      pen_ = CreatePen(PS_SOLID, 0, to_colorref(c));
      brush_ = CreateSolidBrush(to_colorref(c));
      old_pen_ = SelectObject(dc_, pen_);
      old_brush_ = SelectObject(dc_, brush_);
    }
    Rectangle(dc_, left, top, right, bottom);
  }

private:
  void release() {
    if (!pen_)
      return;
    SelectObject(dc_, old_pen_);
    SelectObject(dc_, old_brush_);
    DeleteObject(pen_);
    DeleteObject(brush_);
    pen_ = nullptr;
  }

  HDC dc_;
  code39::color c_ = 0;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  HGDIOBJ old_pen_ = nullptr, old_brush_ = nullptr;
};

} // namespace

HENHMETAFILE symbol_emf(const symbol_drawing& symbol) {
  if (symbol.width <= 0 || symbol.height <= 0)
    return nullptr;
  const RECT frame{0, 0, himetric(symbol.width), himetric(symbol.height)};
  // The screen is the reference device; the frame fixes the size anyway.
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, L"Quendle\0Code 39\0");
  if (!dc)
    return nullptr;
  // Logical units are twips, mapped onto the frame in the reference
  // device's own units, the way GDI reads the frame back.
  const double px_per_mm_x = GetDeviceCaps(dc, HORZRES) / double(GetDeviceCaps(dc, HORZSIZE));
  const double px_per_mm_y = GetDeviceCaps(dc, VERTRES) / double(GetDeviceCaps(dc, VERTSIZE));
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, symbol.width, symbol.height, nullptr);
  SetViewportExtEx(dc, static_cast<int>(frame.right / 100.0 * px_per_mm_x + 0.5),
                   static_cast<int>(frame.bottom / 100.0 * px_per_mm_y + 0.5), nullptr);
  {
    filler f(dc);
    f.fill(0, 0, symbol.width, symbol.height, code39::white);
    for (const band& b : symbol.bands)
      if (b.c != code39::white)
        f.fill(b.left, b.top, b.left + b.width, b.bottom, b.c);
  }
  return CloseEnhMetaFile(dc);
}

std::vector<unsigned char> emf_bytes(HENHMETAFILE emf) {
  std::vector<unsigned char> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
  if (!bytes.empty())
    GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}
