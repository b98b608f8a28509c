#pragma once

#include "grading/grey_image.h"

#include <string>
#include <vector>

// A Code 39 symbol found in a scan: along which lines it reads, from which
// end, and where.
struct found_symbol {
  // Read along columns (turned by 90 or 270 degrees) rather than rows.
  bool columns = false;
  // Read from the higher coordinate to the lower (180 or 270 degrees).
  bool reversed = false;
  // Along the lines: from the first bar's edge to the last bar's, in
  // pixels, lower coordinate first whatever the direction.
  double low = 0, high = 0;
  // Across them: the first and last line it read on.
  int first_line = 0, last_line = 0;
  // The mean narrow element, in pixels.
  double narrow = 0;
  // The characters between start and stop.
  std::u16string data;

  // Degrees clockwise from a symbol read left to right: 0, 90, 180, 270.
  int degrees() const;
};

// Every symbol that reads on a few neighbouring lines of the scan, rows
// and columns, in the order of their lines.
std::vector<found_symbol> find_symbols(const grey_image& image);
