#include "win32/window_icons.h"

namespace {

// The icon resource of quendle.rc.
constexpr int quendle_icon = 1;

// The image of the .ico nearest the size, scaled to it.
HICON load(int size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(quendle_icon),
                                       IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

window_icons::~window_icons() {
  if (big_)
    DestroyIcon(big_);
  if (small_)
    DestroyIcon(small_);
}

void window_icons::set(HWND hwnd, int dpi) {
  // Windows' own sizes at 96 dpi, 32 and 16 pixels, scaled.
  HICON large_icon = load(MulDiv(32, dpi, 96));
  HICON small_icon = load(MulDiv(16, dpi, 96));
  // The window holds the new ones once it is told: the old ones can go.
  if (large_icon) {
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large_icon));
    if (big_)
      DestroyIcon(big_);
    big_ = large_icon;
  }
  if (small_icon) {
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
    if (small_)
      DestroyIcon(small_);
    small_ = small_icon;
  }
}
