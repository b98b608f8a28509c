#pragma once

#include "code39/surface.h"

#include <windows.h>

// Colours of the core as GDI takes and gives them.
inline COLORREF to_colorref(code39::color c) {
  return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}
inline code39::color from_colorref(COLORREF c) {
  return code39::color(GetRValue(c)) << 16 | code39::color(GetGValue(c)) << 8 | GetBValue(c);
}
