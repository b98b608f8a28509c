#pragma once

#include "model/symbol_drawing.h"
#include "win32/mono_bitmap.h"

// The whole symbol's picture at a resolution, for PNG files and the
// clipboard's bitmaps: its bars in whole pixels (bitmap_of), and the line
// under them, in GDI's text, when the symbol has one.
mono_bitmap symbol_picture(const symbol_drawing& symbol, int dpi);
