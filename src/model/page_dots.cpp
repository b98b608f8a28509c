/*
 * Lays a page's rectangles on a printer's dots, on a grid that starts at the symbol's first bar.
 * When the page has a symbol, its elements' left and right edges are then replaced by those
 * run_dots gives, while tops and bottoms stay as to_dots made them.
 */
#include "model/page_dots.h"

#include "code39/drawsymbol.h"
#include "model/layout.h"

dot_grid page_grid(int dpi_x, int dpi_y) {
  return dot_grid(dpi_x, dpi_y, layout::print_margin + layout::picture1.left + code39::left_edge);
}

std::vector<dot_rect> page_dots(const std::vector<twips_rect>& page, int dpi_x, int dpi_y) {
  return to_dots(page, page_grid(dpi_x, dpi_y));
}

dot_grid page_grid(const page_content& page, int dpi_x, int dpi_y) {
  return page.symbol ? dot_grid(dpi_x, dpi_y, page.symbol->run) : page_grid(dpi_x, dpi_y);
}

std::vector<dot_rect> page_dots(const page_content& page, int dpi_x, int dpi_y) {
  const dot_grid grid = page_grid(page, dpi_x, dpi_y);
  std::vector<dot_rect> out = to_dots(page.rects, grid);
  if (!page.symbol)
    return out;
  // The symbol's rectangles again, from its elements on these dots.
  const page_symbol& s = *page.symbol;
  const std::vector<dot_rect> elements = run_dots(s.run, grid, s.clip);
  // Element i belongs to rectangle first + i, so both must keep the run's order. The count was
  // taken on a grid of 1440 dots an inch, so the loop also stops at the end of either list made
  // here.
  for (std::size_t i = 0; i < s.count && i < elements.size() && s.first + i < out.size(); ++i) {
    dot_rect& d = out[s.first + i];
    d.left = elements[i].left;
    d.right = elements[i].right;
  }
  return out;
}
