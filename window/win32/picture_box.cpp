/*
 * Shows a drawing kept in twips by way of a memory bitmap. Drawing calls go to the kept_drawing
 * base and mark the bitmap stale; the next WM_PAINT rebuilds it whole from the bands and the
 * caption, then copies it to the window. Size and scale are fixed in the constructor.
 */
#include "picture_box.h"

#include "caption_painter.h"
#include "layout.h"

namespace {

constexpr wchar_t class_name[] = L"QuendlePicture";

} // namespace

picture_box::picture_box(HWND parent, int id, RECT where) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  // The window class is registered once; a second box finds it already there.
  if (!GetClassInfoW(instance, class_name, &wc)) {
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    wc.hbrBackground = nullptr;                                 // painted from the kept bitmap
    wc.lpszClassName = class_name;
    RegisterClassW(&wc);
  }
  width_ = where.right - where.left;
  height_ = where.bottom - where.top;
  hwnd_ = CreateWindowExW(0, class_name, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, where.left,
                          where.top, width_, height_, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  // Messages sent during creation come before this line, so window_proc has to cope with a null
  // pointer.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  HDC screen = GetDC(hwnd_);
  // Pixels per twip: at 96 dpi, 150 twips make 10 pixels.
  kx_ = GetDeviceCaps(screen, LOGPIXELSX) / double(layout::twips_per_inch);
  ky_ = GetDeviceCaps(screen, LOGPIXELSY) / double(layout::twips_per_inch);
  memory_ = CreateCompatibleDC(screen);
  // Made from the screen's context, since a new memory context holds a one-bit bitmap and would
  // give a monochrome one.
  bitmap_ = CreateCompatibleBitmap(screen, width_, height_);
  old_bitmap_ = SelectObject(memory_, bitmap_);
  ReleaseDC(hwnd_, screen);
  // stale_ starts true, so this gives the new bitmap its first contents.
  paint_bitmap();
}

picture_box::~picture_box() {
  // A bitmap still selected into a context cannot be deleted, so the old one goes back first.
  SelectObject(memory_, old_bitmap_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
}

COLORREF picture_box::background() const { return GetSysColor(COLOR_WINDOW); }

void picture_box::clear() {
  kept_drawing::clear();
  changed();
}

void picture_box::line(int x1, int y1, int x2, int y2, code39::color c) {
  // The base is named because a plain call would come back to this override.
  kept_drawing::line(x1, y1, x2, y2, c);
  changed();
}

void picture_box::lines(int x, int count, int y1, int y2, code39::color c) {
  kept_drawing::lines(x, count, y1, y2, c);
  changed();
}

void picture_box::set_caption(const caption& line) {
  kept_drawing::set_caption(line);
  changed();
}

// One repaint for a whole symbol, not one per line.
void picture_box::changed() {
  if (!stale_) {
    stale_ = true;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
}

void picture_box::paint_bitmap() {
  if (!stale_)
    return;
  // This stock brush takes its colour from the context, so no brush is created or freed per band.
  const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  RECT all{0, 0, width_, height_};
  SetDCBrushColor(memory_, background());
  FillRect(memory_, &all, brush);
  for (const band& b : bands()) {
    const pixel_rect p = screen_rect(b, kx_, ky_);
    RECT r{p.left, p.top, p.right, p.bottom};
    SetDCBrushColor(memory_, to_colorref(b.c));
    FillRect(memory_, &r, brush);
  }
  if (const auto& line = under_bars())
    paint_caption(memory_, *line, kx_, ky_);
  stale_ = false;
}

void picture_box::paint() {
  // Brought up to date first, so the copy below shows the latest drawing.
  paint_bitmap();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  BitBlt(dc, 0, 0, width_, height_, memory_, 0, 0, SRCCOPY);
  EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK picture_box::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<picture_box*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
  case WM_PAINT:
    if (self) {
      self->paint();
      return 0;
    }
    break;
  case WM_ERASEBKGND:
    // Reports the background as erased: paint covers the whole area, and erasing first would
    // flicker.
    return 1;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
