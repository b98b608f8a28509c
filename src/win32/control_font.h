#pragma once

#include <windows.h>

// The controls' font at the size for a DPI: the system's GUI font, scaled
// from the DPI it was made for. The stock font never changes size, so a
// window moved to a monitor of another DPI needs a font of its own.
class control_font {
public:
  explicit control_font(int dpi);
  ~control_font();
  control_font(const control_font&) = delete;
  control_font& operator=(const control_font&) = delete;

  // Makes the font again for dpi, if it changed.
  void set_dpi(int dpi);
  HFONT handle() const { return font_; }
  // Gives the font to a control and redraws it.
  void apply(HWND control) const;

private:
  HFONT font_ = nullptr;
  int dpi_ = 0;
};
