#include "win32/monitor_dpi.h"

namespace monitor_dpi {

namespace {

// Looked up at run time: a direct import would keep the program from
// starting on Windows 7 and 8.
template <typename F> F user32(const char* name) {
  return reinterpret_cast<F>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

} // namespace

int of_window(HWND hwnd) {
  using get_dpi_for_window = UINT(WINAPI*)(HWND);
  static const auto for_window = user32<get_dpi_for_window>("GetDpiForWindow");
  if (for_window) {
    if (const UINT dpi = for_window(hwnd))
      return static_cast<int>(dpi);
  }
  HDC dc = GetDC(hwnd);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(hwnd, dc);
  return dpi;
}

SIZE frame(HWND hwnd, int width, int height, int dpi) {
  using adjust_for_dpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = user32<adjust_for_dpi>("AdjustWindowRectExForDpi");
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const DWORD exstyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  const BOOL menu = GetMenu(hwnd) != nullptr;
  RECT r{0, 0, width, height};
  if (!adjust || !adjust(&r, style, menu, exstyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&r, style, menu, exstyle);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void fit_client(HWND hwnd, int width, int height, int dpi, const RECT* suggested) {
  SIZE size = frame(hwnd, width, height, dpi);
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (suggested ? 0 : SWP_NOMOVE);
  const int x = suggested ? suggested->left : 0, y = suggested ? suggested->top : 0;
  SetWindowPos(hwnd, nullptr, x, y, size.cx, size.cy, flags);
  // The frame drawn may not be the one computed (Wine keeps the menu bar of
  // the system DPI): correct by what the client area measures.
  RECT client;
  GetClientRect(hwnd, &client);
  if (client.right != width || client.bottom != height) {
    size.cx += width - client.right;
    size.cy += height - client.bottom;
    SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, flags | SWP_NOMOVE);
  }
}

} // namespace monitor_dpi
