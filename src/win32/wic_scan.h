#pragma once

#include "grading/grey_image.h"

#include <string>

// A scanned PNG, TIFF or JPEG as grey values through the system's Windows
// Imaging Component: its red channel, 8 bits. False when WIC reads none
// of it.
bool decode_scan(const std::string& bytes, grey_image& image);
