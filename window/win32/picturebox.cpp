/*
 * Shows a drawing in twips through a memory bitmap that is added to and not rebuilt. Lines go into
 * kept_ and wait there; at the next WM_PAINT flush paints the pending ones over the existing
 * pixels, and paint copies the bitmap to the window. clear is the exception and wipes the bitmap
 * at once.
 */
#include "picturebox.h"

#include "layout.h"

namespace {

constexpr wchar_t classname[] = L"QuendlePicture";

} // namespace

picturebox::picturebox(HWND parent, int id, RECT where) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  if (!GetClassInfoW(instance, classname, &wc)) {
    wc.lpfnWndProc = windowproc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    wc.hbrBackground = nullptr;                                 // painted from the kept bitmap
    wc.lpszClassName = classname;
    RegisterClassW(&wc);
  }
  width_ = where.right - where.left;
  height_ = where.bottom - where.top;
  hwnd_ = CreateWindowExW(0, classname, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, where.left,
                          where.top, width_, height_, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  HDC screen = GetDC(hwnd_);
  // The scale is kept as a fraction: at 120 dpi a pixel is 12 twips, so kx_ is 1/12.
  kx_ = GetDeviceCaps(screen, LOGPIXELSX) / double(layout::twipsperinch);
  ky_ = GetDeviceCaps(screen, LOGPIXELSY) / double(layout::twipsperinch);
  memory_ = CreateCompatibleDC(screen);
  bitmap_ = CreateCompatibleBitmap(screen, width_, height_);
  oldbitmap_ = SelectObject(memory_, bitmap_);
  ReleaseDC(hwnd_, screen);
  // Gives the bitmap its first contents, so it has to follow the selection into memory_.
  clear();
}

picturebox::~picturebox() {
  // The bitmap must be out of the context before it can be deleted.
  SelectObject(memory_, oldbitmap_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
}

COLORREF picturebox::background() const { return GetSysColor(COLOR_WINDOW); }

// In twips, as drawing calls are, unlike width_, which is in pixels.
int picturebox::scalewidth() const { return layout::picture1.width; }

void picturebox::clear() {
  kept_.clear();
  // The old pixels have to go here, because flush only paints over what is there.
  RECT all{0, 0, width_, height_};
  SetDCBrushColor(memory_, background());
  FillRect(memory_, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void picturebox::line(int x1, int y1, int x2, int y2, code39::color c) {
  kept_.line(x1, y1, x2, y2, c);
  invalidate();
}

void picturebox::lines(int x, int count, int y1, int y2, code39::color c) {
  kept_.lines(x, count, y1, y2, c);
  invalidate();
}

// One repaint for a whole symbol, not one per line.
void picturebox::invalidate() {
  // The flag stays set until paint runs, so further lines add to kept_ without asking for another
  // repaint.
  if (!invalid_) {
    invalid_ = true;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
}

void picturebox::flush() {
  const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  kept_.paintpending(kx_, ky_, [&](int c0, int c1, int r0, int r1, code39::color c) {
    // The columns and rows given include their last one, while FillRect leaves out the right and
    // bottom edges: columns 3 to 5 become 3 to 6, three pixels wide.
    RECT r{c0, r0, c1 + 1, r1 + 1};
    SetDCBrushColor(memory_, colorref(c));
    FillRect(memory_, &r, brush);
  });
}

void picturebox::paint() {
  // Left set, this would stop later lines from ever asking for a repaint.
  invalid_ = false;
  flush();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  BitBlt(dc, 0, 0, width_, height_, memory_, 0, 0, SRCCOPY);
  EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK picturebox::windowproc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<picturebox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
  case WM_PAINT:
    // The pointer is null until the constructor stores it, and such early messages take the
    // default path.
    if (self) {
      self->paint();
      return 0;
    }
    break;
  case WM_ERASEBKGND:
    // Nothing needs erasing, as paint copies over the whole area.
    return 1;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
