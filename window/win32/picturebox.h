#pragma once

#include "keptdrawing.h"
#include "surface.h"

#include <windows.h>

// A colour of the core as GDI takes it.
inline COLORREF colorref(code39::color c) {
  return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// The picture area: a child window and drawing surface in twips that keeps
// what is drawn on it in a memory bitmap, repainted from it on expose.
class picturebox : public code39::surface {
public:
  picturebox(HWND parent, int id, RECT where);
  ~picturebox() override;
  picturebox(const picturebox&) = delete;
  picturebox& operator=(const picturebox&) = delete;

  void clear() override;
  void line(int x1, int y1, int x2, int y2, code39::color c) override;
  void lines(int x, int count, int y1, int y2, code39::color c) override;
  int scalewidth() const override;

  HWND hwnd() const { return hwnd_; }
  const keptdrawing& kept() const { return kept_; }
  COLORREF background() const;

private:
  static LRESULT CALLBACK windowproc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void flush();
  void invalidate();
  void paint();

  HWND hwnd_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldbitmap_ = nullptr;
  int width_ = 0, height_ = 0;
  double kx_ = 0, ky_ = 0;
  keptdrawing kept_;
  bool invalid_ = false;
};
