#pragma once

#include "formats/raster.h"
#include "model/bounds.h"
#include "model/dot_grid.h"
#include "model/symbol_drawing.h"

#include <optional>
#include <vector>

// The whole symbol in whole pixels, for PNG files and the clipboard's
// bitmap. The pixels come from dot_grid laid on the symbol's run: a narrow
// element is n = round(20 twips at the resolution) pixels, a wide one the
// whole number nearest the ratio times n (2n at 2:1), a bar less the
// reduction in whole pixels, the quiet zone 10n on the left and right. The
// image is white where no bar is.
struct symbol_bitmap {
  // Pixels, quiet zone included; 0 when the text was refused.
  int width = 0, height = 0;
  int dpi = 0;
  // The black bars, from the image's top-left corner, right and bottom
  // exclusive, left to right.
  std::vector<dot_rect> bars;
  // The line under the bars in the image's pixels, centred on the bars'
  // pixels, its size the em in pixels; none when the symbol has none.
  std::optional<caption> line;
  // The resolution as a PNG's pHYs chunk states it.
  int dots_per_metre() const;
};

symbol_bitmap bitmap_of(const symbol_drawing& symbol, int dpi);

// The bars on white, the picture every bitmap output starts from.
raster raster_of(const symbol_bitmap& bitmap);
