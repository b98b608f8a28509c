#pragma once

#include "formats/raster.h"

#include <windows.h>

// The picture as a packed DIB (CF_DIB) at a resolution, in moveable memory
// the clipboard can own: one bit a pixel, palette entry 0 black and 1
// white. Null when the memory cannot be had or locked.
HGLOBAL dib_global(const raster& picture, int dpi);
