/*
 * Draws a sheet of labels in a child control and tells the parent which label was clicked. The
 * constructor stores the object's address in the window's user data, and window_proc fetches it
 * there to forward painting and clicks. show_page only replaces the kept state and invalidates;
 * the drawing follows with the next WM_PAINT. paint and click both place the sheet with picture_in
 * over the client area, so what is seen and what is hit agree. The class has to be registered
 * before a dialog naming it is created.
 */
#include "win32/label_preview.h"

#include "app/sheet_picture.h"

#include "model/label_placement.h"
#include "win32/caption_painter.h"

#include <algorithm>
#include <cmath>

namespace {

// Light enough to stay paper to a scanner: only the bars and their line
// are dark.
constexpr COLORREF outline = RGB(0xB4, 0xB4, 0xB4);
constexpr COLORREF used_fill = RGB(0xE6, 0xE6, 0xE6);
constexpr COLORREF blank_mark = RGB(0xF0, 0x9A, 0x9A);
constexpr int margin = 6;

void fill(HDC dc, const RECT& r, COLORREF c) {
  SetDCBrushColor(dc, c);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

} // namespace

void label_preview::register_class() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  if (GetClassInfoW(instance, class_name, &wc))
    return;
  wc.lpfnWndProc = window_proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)); // IDC_HAND
  wc.hbrBackground = nullptr;
  wc.lpszClassName = class_name;
  RegisterClassW(&wc);
}

label_preview::label_preview(HWND control) : hwnd_(control) {
  // The window holds a bare pointer, so the object must stay at this address for as long as the
  // control can receive messages.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void label_preview::show_page(const label_template& sheet, std::optional<label_page> page,
                              int used) {
  sheet_ = sheet;
  page_ = std::move(page);
  used_ = used;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

namespace {

// The sheet within the control, inside its margin; the paper's corner on
// whole pixels.
sheet_picture picture_in(const label_template& sheet, const RECT& a) {
  return sheet_picture(sheet, {double(a.left + margin), double(a.top + margin),
                               double(a.right - a.left - 2 * margin),
                               double(a.bottom - a.top - 2 * margin)});
}

POINT corner_of(const sheet_picture& picture) {
  return {static_cast<LONG>(std::lround(picture.left())),
          static_cast<LONG>(std::lround(picture.top()))};
}

} // namespace

void label_preview::paint(HDC dc, const RECT& area) const {
  fill(dc, area, GetSysColor(COLOR_BTNSHADOW));
  if (!sheet_)
    return;
  const sheet_picture picture = picture_in(*sheet_, area);
  const double s = picture.scale();
  const POINT o = corner_of(picture);
  // A rectangle in twips, its edges on the nearest pixels.
  const auto pixels = [&](double l, double t, double w, double h) {
    // Edges are rounded, not sizes, so boxes that touch in twips touch in pixels. At 0.05 pixels a
    // twip, a box from 112 to 224 runs from 6 to 11 and its neighbour starts at 11; a width of 5.6
    // rounded by itself would give 6 and overlap it.
    return RECT{static_cast<LONG>(o.x + std::lround(l * s)),
                static_cast<LONG>(o.y + std::lround(t * s)),
                static_cast<LONG>(o.x + std::lround((l + w) * s)),
                static_cast<LONG>(o.y + std::lround((t + h) * s))};
  };
  fill(dc, pixels(0, 0, page_width_twips(*sheet_), page_height_twips(*sheet_)), RGB(255, 255, 255));
  const HGDIOBJ old_pen = SelectObject(dc, GetStockObject(DC_PEN));
  // The hollow brush keeps Rectangle from painting over the shading put down just before it.
  const HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const std::vector<layout::box> boxes = label_boxes(*sheet_);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const layout::box& b = boxes[i];
    const RECT r = pixels(b.left, b.top, b.width, b.height);
    // A count compared with an index from 0: with 3 used, boxes 0, 1 and 2 are shaded.
    if (int(i) < used_)
      fill(dc, r, used_fill);
    SetDCPenColor(dc, outline);
    // Rectangle leaves out its right and bottom edges; the added pixel puts the outline on them,
    // where a touching neighbour's outline starts, so the two share one line.
    Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
  }
  if (page_) {
    SetDCPenColor(dc, blank_mark);
    for (const filled_label& l : page_->labels)
      if (l.blank()) {
        const RECT r = pixels(l.box.left, l.box.top, l.box.width, l.box.height);
        MoveToEx(dc, r.left, r.top, nullptr);
        LineTo(dc, r.right, r.bottom);
        MoveToEx(dc, r.right, r.top, nullptr);
        LineTo(dc, r.left, r.bottom);
      }
    const exact_shapes shapes = page_exact(*page_);
    for (const exact_rect& r : shapes.bars)
      fill(dc, pixels(r.left, r.top, r.width, r.height), RGB(0, 0, 0));
    for (const caption& line : shapes.lines)
      paint_caption(dc, line, s, s, -o.x, -o.y);
  }
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
}

void label_preview::click(int x, int y) {
  RECT area;
  GetClientRect(hwnd_, &area);
  if (!sheet_)
    return;
  if (const int position = picture_in(*sheet_, area).hit(x, y)) {
    // Set before the message goes out: SendMessageW returns only after the parent has handled it,
    // and the parent may ask clicked() meanwhile.
    clicked_ = position;
    SendMessageW(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), clicked_code),
                 reinterpret_cast<LPARAM>(hwnd_));
  }
}

LRESULT CALLBACK label_preview::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Null until the constructor has run, so messages sent while the control is being created find
  // no object.
  auto* self = reinterpret_cast<label_preview*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT area;
    GetClientRect(hwnd, &area);
    // Painted off screen first: no flicker as the fields change.
    HDC memory = CreateCompatibleDC(dc);
    // Made from the window's DC: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    if (self)
      self->paint(memory, area);
    else
      fill(memory, area, GetSysColor(COLOR_BTNSHADOW));
    BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(hwnd, &ps);
    return 0;
  }
  case WM_ERASEBKGND:
    return 1;
  case WM_LBUTTONDOWN:
    if (self)
      self->click(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
