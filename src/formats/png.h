#pragma once

#include "formats/raster.h"

#include <cmath>
#include <string>

// A PNG of a raster: one bit a dot, grey, its resolution in a pHYs chunk so
// that a word processor places it at its size. Empty for an empty raster.
std::string png_file(const raster& picture, int dpi);

// A resolution as pHYs states it, in dots a metre.
inline int dots_per_metre(int dpi) { return int(std::lround(dpi * 10000.0 / 254.0)); }
