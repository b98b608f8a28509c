#pragma once

#include "formats/symbol_bitmap.h"

#include <QByteArray>

// A PNG of the symbol's pixels: one bit a pixel, grey, its resolution in a
// pHYs chunk so that a word processor places it at its size. Written here
// with zlib rather than through QImage: the rows repeat, and telling the
// encoder so (each row as its difference from the one above) makes a batch
// of thousands four times faster.
QByteArray png_file(const symbol_bitmap& bitmap);
