/*
 * Turns a caption measured in twips into one clipped text call. The font is made for that call and
 * deleted after it, and the context's own font, alignment, background mode and text colour are put
 * back, so the caller can go on drawing with its settings.
 */
#include "win32/caption_painter.h"

#include "win32/gdi_color.h"

#include <algorithm>
#include <cmath>

void paint_caption(HDC dc, const caption& line, double kx, double ky, int offx, int offy) {
  if (line.text.empty() || line.box.width <= 0 || line.box.height <= 0)
    return;
  // The offset comes off after rounding: 1000 twips at kx 0.1 with offx 20 give 80.
  const auto x = [&](int twips) { return static_cast<int>(std::lround(twips * kx)) - offx; };
  const auto y = [&](int twips) { return static_cast<int>(std::lround(twips * ky)) - offy; };
  // A negative height asks for the em, not the cell, at that size.
  const int em = std::max(1, static_cast<int>(std::lround(line.size * ky)));
  HFONT font =
      CreateFontW(-em, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                  CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
  const HGDIOBJ old_font = SelectObject(dc, font);
  const UINT old_align = SetTextAlign(dc, TA_CENTER | TA_BASELINE | TA_NOUPDATECP);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_color = SetTextColor(dc, to_colorref(line.c));
  // The far edges are scaled from left plus width and top plus height, so they are rounded once,
  // as positions.
  RECT clip{x(line.box.left), y(line.box.top), x(line.box.left + line.box.width),
            y(line.box.top + line.box.height)};
  ExtTextOutW(dc, x(line.centre), y(line.baseline), ETO_CLIPPED, &clip,
              reinterpret_cast<const wchar_t*>(line.text.c_str()),
              static_cast<UINT>(line.text.size()), nullptr);
  SetTextColor(dc, old_color);
  SetBkMode(dc, old_mode);
  SetTextAlign(dc, old_align);
  // The font has to leave the context before DeleteObject, which fails on a selected one.
  SelectObject(dc, old_font);
  DeleteObject(font);
}
