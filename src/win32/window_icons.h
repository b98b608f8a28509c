#pragma once

#include <windows.h>

// The window's large and small icons, from the exe's own icon, at the sizes
// for a DPI.
class window_icons {
public:
  window_icons() = default;
  ~window_icons();
  window_icons(const window_icons&) = delete;
  window_icons& operator=(const window_icons&) = delete;

  void set(HWND hwnd, int dpi);

private:
  HICON big_ = nullptr;
  HICON small_ = nullptr;
};
