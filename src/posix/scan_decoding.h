#pragma once

#include "grading/grey_image.h"

#include <string>

// A scanned PNG, TIFF or JPEG as grey values by Debian's libpng, libtiff
// and libjpeg: grey as it is (16 bits kept), colour by its red channel,
// alpha ignored. False when the bytes are none of them or do not decode.
bool decode_scan(const std::string& bytes, grey_image& image);
