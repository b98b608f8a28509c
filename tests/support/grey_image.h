#pragma once

#include "code39/surface.h"

#include <string>
#include <vector>

// A white 8-bit grey image that what we drew is painted on, rectangle by
// rectangle, for zbar to read: black is black, every other colour white.
class grey_image {
public:
  grey_image(int width, int height);

  // The pixels left to right - 1 and top to bottom - 1, cut at the image's
  // edges.
  void fill(int left, int top, int right, int bottom, code39::color c);

  // What zbar reads in it as Code 39, one string a symbol.
  std::vector<std::string> decode() const;

private:
  int width_, height_;
  std::vector<unsigned char> pixels_;
};
