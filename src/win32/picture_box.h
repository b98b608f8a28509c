#pragma once

#include "model/kept_drawing.h"
#include "win32/gdi_color.h"

#include <string>
#include <windows.h>

// The picture area: a child window and drawing surface in twips that keeps
// what is drawn on it in a memory bitmap, repainted from it on expose.
class picture_box : public kept_drawing {
public:
  picture_box(HWND parent, int id, RECT where);
  ~picture_box() override;
  picture_box(const picture_box&) = delete;
  picture_box& operator=(const picture_box&) = delete;

  // Moves the picture to where, in pixels at dpi, and makes its bitmap
  // again at that size from the kept drawing.
  void place(RECT where, int dpi);

  HWND hwnd() const { return hwnd_; }
  // What the mouse over the picture shows; nothing when empty.
  void set_tip(const std::u16string& text);
  const kept_drawing& kept() const { return *this; }
  COLORREF background() const;

private:
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void changed() override;
  void make_bitmap();
  void paint_bitmap();
  void paint();

  HWND hwnd_ = nullptr;
  HWND tip_ = nullptr;
  std::u16string tip_text_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  int width_ = 0, height_ = 0;
  double kx_ = 0, ky_ = 0;
  bool stale_ = true;
};
