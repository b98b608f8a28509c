#pragma once

#include <string>

// The pixels an inch a scan's file says it has: PNG's pHYs, JPEG's JFIF
// density, TIFF's XResolution. 0 when it says nothing, only an aspect
// ratio, or is none of these.
double file_dpi(const std::string& bytes);
