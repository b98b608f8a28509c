#pragma once

#include "grading/grey_image.h"

#include <string>

// A scanned PNG, TIFF or JPEG as grey values, by the scan plugin loaded on
// the first call from beside the program (the build tree), else from where
// it is installed. False when the bytes do not decode, or the plugin is not
// there.
bool decode_scan_lazily(const std::string& bytes, grey_image& image);
