#include "win32/symbol_emf.h"

#include "model/layout.h"
#include "win32/caption_painter.h"
#include "win32/gdi_color.h"

#include <algorithm>

namespace {

// Hundredths of a millimetre, as a metafile's frame counts.
LONG himetric(int twips) {
  return static_cast<LONG>((twips * 2540LL + layout::twips_per_inch / 2) / layout::twips_per_inch);
}

// The rectangles of one colour as one polygon each, all in one record,
// with no pen: GDI fills a polygon's inside up to, not including, its right
// and bottom edge, so a bar covers exactly the pixels of its twips at any
// scale. (Rectangle() needs a pen to reach its edges, and a pen widens a
// bar by a pixel of the device it is played on.)
void fill(HDC dc, const std::vector<RECT>& rects, code39::color c) {
  if (rects.empty())
    return;
  std::vector<POINT> points;
  std::vector<INT> counts(rects.size(), 4);
  points.reserve(4 * rects.size());
  for (const RECT& r : rects) {
    points.push_back({r.left, r.top});
    points.push_back({r.right, r.top});
    points.push_back({r.right, r.bottom});
    points.push_back({r.left, r.bottom});
  }
  const HBRUSH brush = CreateSolidBrush(to_colorref(c));
  const HGDIOBJ old = SelectObject(dc, brush);
  PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
  SelectObject(dc, old);
  DeleteObject(brush);
}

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
  // Twips, or hundredths of a twip where a bar width reduction puts the
  // bars' edges between twips.
  const std::vector<fine_bar> bars = vector_bars(symbol);
  const bool whole = std::all_of(bars.begin(), bars.end(), [](const fine_bar& b) {
    return b.left % 1000 == 0 && b.width % 1000 == 0;
  });
  const int k = whole ? 1 : 100;
  const auto across = [k](long long fine) { return static_cast<LONG>((fine * k + 500) / 1000); };
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, symbol.width * k, symbol.height * k, nullptr);
  SetViewportExtEx(dc, static_cast<int>(frame.right / 100.0 * px_per_mm_x + 0.5),
                   static_cast<int>(frame.bottom / 100.0 * px_per_mm_y + 0.5), nullptr);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SetPolyFillMode(dc, ALTERNATE);
  fill(dc, {RECT{0, 0, symbol.width * k, symbol.height * k}}, code39::white);
  // All the bars in one record.
  std::vector<RECT> black;
  black.reserve(bars.size());
  for (const fine_bar& b : bars)
    black.push_back(RECT{across(b.left), b.top * k, across(b.left + b.width), b.bottom * k});
  fill(dc, black, code39::black);
  // The line as it stands, GDI text in the file.
  if (symbol.under_bars)
    paint_caption(dc, *symbol.under_bars, k, k);
  return CloseEnhMetaFile(dc);
}

std::vector<unsigned char> emf_bytes(HENHMETAFILE emf) {
  std::vector<unsigned char> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
  if (!bytes.empty())
    GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}
