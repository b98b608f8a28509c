#include "model/printed_page.h"

#include <algorithm>

std::vector<page_rect> compose_page(const kept_drawing& drawing, const page_colors& colors) {
  const int m = layout::print_margin;
  const layout::box& p = layout::picture1;
  std::vector<page_rect> page;
  page.push_back({m, m, layout::client_width, layout::client_height, colors.client});
  page.push_back({m + p.left, m + p.top, p.width, p.height, colors.picture});
  if (const auto b = drawing.bounds()) {
    const int q = layout::quiet_zone;
    int bottom = b->top + b->height + q;
    if (const auto& line = drawing.under_bars())
      bottom = std::max(bottom, std::min(line->box.top + line->box.height, p.height));
    page.push_back({m + p.left + b->left - q, m + p.top + b->top - q, b->width + 2 * q,
                    bottom - (b->top - q), code39::white});
  }
  for (const band& b : drawing.bands()) {
    const layout::box r =
        layout::clipped({b.left, b.top, b.width, b.bottom - b.top}, layout::picture_area);
    if (r.width > 0 && r.height > 0)
      page.push_back({m + p.left + r.left, m + p.top + r.top, r.width, r.height, b.c});
  }
  return page;
}

std::optional<caption> page_caption(const kept_drawing& drawing) {
  const auto& line = drawing.under_bars();
  if (!line)
    return std::nullopt;
  const layout::box& p = layout::picture1;
  caption on_page = *line;
  on_page.box = layout::clipped(on_page.box, layout::picture_area);
  const int m = layout::print_margin;
  return moved(on_page, m + p.left, m + p.top);
}

page_content page_of(const kept_drawing& drawing, const page_colors& colors) {
  return {compose_page(drawing, colors), page_caption(drawing)};
}
