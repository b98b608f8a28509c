/*
 * Builds the page as a flat list of rectangles, moving picture coordinates onto the paper by
 * adding the margin and the picture's corner.
 */
#include "printed_page.h"

#include <algorithm>

std::vector<page_rect> compose_page(const kept_drawing& drawing, const page_colors& colors) {
  const int m = layout::print_margin;
  const layout::box& p = layout::picture1;
  std::vector<page_rect> page;
  page.push_back({m, m, layout::client_width, layout::client_height, colors.client});
  page.push_back({m + p.left, m + p.top, p.width, p.height, colors.picture});
  if (const auto b = drawing.bounds()) {
    const int q = layout::quiet_zone;
    page.push_back({m + p.left + b->left - q, m + p.top + b->top - q, b->width + 2 * q,
                    b->height + 2 * q, code39::white});
  }
  for (const band& b : drawing.bands()) {
    // On a picture 5535 wide, a band at 5500 with width 60 is cut to 35; one starting at 5535
    // fails the test below.
    const int left = std::max(b.left, 0), right = std::min(b.left + b.width, p.width);
    const int top = std::max(b.top, 0), bottom = std::min(b.bottom, p.height);
    if (left < right && top < bottom)
      page.push_back({m + p.left + left, m + p.top + top, right - left, bottom - top, b.c});
  }
  return page;
}
