#pragma once

#include "formats/raster.h"
#include "model/caption.h"

#include <QByteArray>

// A PNG of the symbol's dots with the line under the bars: grey, so that
// the letters keep their smoothed edges, its resolution in a pHYs chunk.
// line stands in the bitmap's own dots, on the bars' grid.
QByteArray png_with_caption(const raster& bars, int dpi, const caption& line);
