#pragma once

#include "kept_drawing.h"

#include <windows.h>

// Colours of the core as GDI takes and gives them.
inline COLORREF to_colorref(code39::color c) {
  return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}
inline code39::color from_colorref(COLORREF c) {
  return code39::color(GetRValue(c)) << 16 | code39::color(GetGValue(c)) << 8 | GetBValue(c);
}

// The picture area: a child window and drawing surface in twips that keeps
// what is drawn on it in a memory bitmap, repainted from it on expose.
class picture_box : public kept_drawing {
public:
  picture_box(HWND parent, int id, RECT where);
  ~picture_box() override;
  picture_box(const picture_box&) = delete;
  picture_box& operator=(const picture_box&) = delete;

  void clear() override;
  void line(int x1, int y1, int x2, int y2, code39::color c) override;
  void lines(int x, int count, int y1, int y2, code39::color c) override;
  void set_caption(const caption& line) override;

  HWND hwnd() const { return hwnd_; }
  const kept_drawing& kept() const { return *this; }
  COLORREF background() const;

private:
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void changed();
  void paint_bitmap();
  void paint();

  HWND hwnd_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  int width_ = 0, height_ = 0;
  double kx_ = 0, ky_ = 0;
  bool stale_ = true;
};
