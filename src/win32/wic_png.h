#pragma once

#include "formats/raster.h"

#include <vector>

// The picture as PNG bytes through the system's Windows Imaging Component,
// one bit a pixel where the encoder takes it, with its resolution written
// (pHYs) so that a document places it at its true size. Empty on failure.
std::vector<unsigned char> png_bytes(const raster& picture, int dpi);
