#pragma once

#include "formats/symbol_bitmap.h"

#include <QByteArray>

// A PNG of the symbol's pixels with the line under the bars: grey, so that
// the letters keep their smoothed edges, its resolution in a pHYs chunk.
QByteArray png_with_caption(const symbol_bitmap& bitmap);
