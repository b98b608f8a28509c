/*
 * Owns one GDI font and replaces it when the DPI changes. A replaced handle is deleted, so after
 * set_dpi the controls need apply again.
 */
#include "win32/control_font.h"

control_font::control_font(int dpi) { set_dpi(dpi); }

control_font::~control_font() {
  if (font_)
    DeleteObject(font_);
}

void control_font::set_dpi(int dpi) {
  if (font_ && dpi == dpi_)
    return;
  LOGFONTW f{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof f, &f);
  HDC screen = GetDC(nullptr);
  const int system_dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // The sign survives the scaling: -12 at 96 DPI becomes -18 at 144.
  f.lfHeight = MulDiv(f.lfHeight, dpi, system_dpi);
  HFONT made = CreateFontIndirectW(&f);
  if (!made)
    return; // keep the font there is rather than none
  if (font_)
    DeleteObject(font_);
  font_ = made;
  dpi_ = dpi;
}

void control_font::apply(HWND control) const {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}
