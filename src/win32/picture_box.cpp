#include "win32/picture_box.h"

#include "model/layout.h"
#include "model/quiet_zone.h"
#include "win32/caption_painter.h"

#include <commctrl.h>

namespace {

constexpr wchar_t class_name[] = L"QuendlePicture";

} // namespace

picture_box::picture_box(HWND parent, int id, RECT where) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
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
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  HDC screen = GetDC(hwnd_);
  kx_ = GetDeviceCaps(screen, LOGPIXELSX) / double(layout::twips_per_inch);
  ky_ = GetDeviceCaps(screen, LOGPIXELSY) / double(layout::twips_per_inch);
  memory_ = CreateCompatibleDC(screen);
  ReleaseDC(hwnd_, screen);
  make_bitmap();
}

picture_box::~picture_box() {
  SelectObject(memory_, old_bitmap_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
}

void picture_box::place(RECT where, int dpi) {
  width_ = where.right - where.left;
  height_ = where.bottom - where.top;
  kx_ = ky_ = dpi / double(layout::twips_per_inch);
  MoveWindow(hwnd_, where.left, where.top, width_, height_, FALSE);
  make_bitmap();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// A bitmap of the picture's size, filled from the kept bands: they are in
// twips, so nothing drawn is lost when the size or the DPI changes.
void picture_box::make_bitmap() {
  HDC screen = GetDC(hwnd_);
  HBITMAP made = CreateCompatibleBitmap(screen, width_, height_);
  ReleaseDC(hwnd_, screen);
  if (made) {
    HGDIOBJ previous = SelectObject(memory_, made);
    if (bitmap_)
      DeleteObject(bitmap_);
    else
      old_bitmap_ = previous;
    bitmap_ = made;
  } // else the bitmap there is, painted again at the new scale
  stale_ = true;
  paint_bitmap();
}

// A tooltip control of the common controls, made at the first tip and
// owned by the window: it goes with it.
void picture_box::set_tip(const std::u16string& text) {
  tip_text_ = text;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(hwnd_);
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  tool.lpszText = const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(tip_text_.c_str()));
  if (!tip_) {
    if (tip_text_.empty())
      return;
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, GetParent(hwnd_), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    // Long enough to wrap: about the picture's width.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, width_);
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  // An empty text shows no tip.
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

COLORREF picture_box::background() const { return GetSysColor(COLOR_WINDOW); }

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
  const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  RECT all{0, 0, width_, height_};
  SetDCBrushColor(memory_, background());
  FillRect(memory_, &all, brush);
  if (const auto q = screen_quiet_zone(*this)) {
    const dot_rect p = screen_rect(*q, kx_, ky_);
    RECT r{p.left, p.top, p.right, p.bottom};
    SetDCBrushColor(memory_, to_colorref(q->c));
    FillRect(memory_, &r, brush);
  }
  for (const twips_rect& b : bands()) {
    const dot_rect p = screen_rect(b, kx_, ky_);
    RECT r{p.left, p.top, p.right, p.bottom};
    SetDCBrushColor(memory_, to_colorref(b.c));
    FillRect(memory_, &r, brush);
  }
  if (const auto& line = under_bars())
    paint_caption(memory_, *line, kx_, ky_);
  stale_ = false;
}

void picture_box::paint() {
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
    return 1;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
