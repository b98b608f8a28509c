#pragma once

#include "model/caption.h"

#include <windows.h>

// Paints a line under the bars on a device context, kx and ky device units
// to the twip, less the device's offset: a sans-serif font made at the
// line's size, centred on its centre, on its baseline, clipped to its box.
void paint_caption(HDC dc, const caption& line, double kx, double ky, int offx = 0, int offy = 0);
