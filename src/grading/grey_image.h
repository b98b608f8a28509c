#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A scan as the file holds it: grey values row by row from 0 (black) to
// max, and the pixels an inch when the file says (0 when not).
struct grey_image {
  int width = 0, height = 0;
  int max = 255;
  double dpi = 0;
  std::vector<std::uint16_t> grey;

  std::uint16_t at(int x, int y) const {
    return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
};
