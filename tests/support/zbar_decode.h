#pragma once

#include <string>
#include <vector>

// What zbar reads as Code 39 in an 8-bit grey image, one string a symbol.
std::vector<std::string> zbar_decode(const unsigned char* grey, int width, int height, int stride);
