#pragma once

#include <windows.h>

// The DPI a window is shown at and the frame around a client area at a DPI.
// Windows 10 answers per monitor; older systems, which have no such calls,
// answer for the whole screen.
namespace monitor_dpi {

// Messages of Windows 8.1 and 10, named here: the headers show them only to
// programs that need those systems, and this one starts on Windows 7 too.
inline constexpr UINT wm_dpichanged = 0x02E0;
inline constexpr UINT wm_getdpiscaledsize = 0x02E4;

int of_window(HWND hwnd);

// The outer size of a window of this style whose client area is width by
// height pixels at dpi.
SIZE frame(HWND hwnd, int width, int height, int dpi);

// Sizes the window so that its client area is width by height pixels at
// dpi, with its corner at the suggested rectangle's if there is one. The
// size is the one the client area gives, not the suggested one: a frame
// scaled with the DPI would leave the client area a few pixels off.
void fit_client(HWND hwnd, int width, int height, int dpi, const RECT* suggested);

} // namespace monitor_dpi
