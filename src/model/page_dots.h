#pragma once

#include "model/dot_grid.h"
#include "model/printed_page.h"

#include <vector>

// The printed page on a printer's own dots. The grid's origin is the
// symbol's first bar on the page, so that every bar and space is n or 2n
// whole dots and the rest of the page scales with it.
dot_grid page_grid(int dpi_x, int dpi_y);

// The composed page in whole dots from the paper's corner.
std::vector<dot_rect> page_dots(const std::vector<twips_rect>& page, int dpi_x, int dpi_y);

// The same for a whole page: laid on the symbol's run when it has one, so
// that its wide elements are round(ratio × n) dots and its bars narrowed by
// the reduction in whole dots. The grid lays the line under the bars too.
dot_grid page_grid(const page_content& page, int dpi_x, int dpi_y);
std::vector<dot_rect> page_dots(const page_content& page, int dpi_x, int dpi_y);
