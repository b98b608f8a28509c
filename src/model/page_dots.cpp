#include "model/page_dots.h"

#include "code39/drawsymbol.h"
#include "model/layout.h"

dot_grid page_grid(int dpi_x, int dpi_y) {
  return dot_grid(dpi_x, dpi_y, layout::print_margin + layout::picture1.left + code39::left_edge);
}

std::vector<dot_rect> page_dots(const std::vector<page_rect>& page, int dpi_x, int dpi_y) {
  return to_dots(page, page_grid(dpi_x, dpi_y));
}
