#pragma once

#include "formats/raster.h"
#include "model/symbol_drawing.h"

// The whole symbol's picture at a resolution, for PNG files and the
// clipboard's bitmaps: the raster of its bars (bitmap_of), and the line
// under them, in GDI's text, drawn on its dots when the symbol has one.
raster symbol_picture(const symbol_drawing& symbol, int dpi);
