#include "model/printed_page.h"

#include "model/dot_grid.h"

#include <algorithm>

namespace {

// The picture's place on the page, from the paper's corner.
int picture_left() { return layout::print_margin + layout::picture1.left; }
int picture_top() { return layout::print_margin + layout::picture1.top; }

} // namespace

std::optional<page_symbol> symbol_on_page(const kept_drawing& drawing) {
  if (!drawing.run())
    return std::nullopt;
  page_symbol s;
  s.run = moved(*drawing.run(), picture_left(), picture_top());
  // After the client area, the picture and the quiet zone.
  s.first = drawing.bounds() ? 3 : 2;
  s.clip = picture_left() + layout::picture1.width;
  // The twips of a printer of 1440 dots an inch are the page's own.
  const dot_grid twips(layout::twips_per_inch, layout::twips_per_inch, s.run);
  s.count = run_dots(s.run, twips, s.clip).size();
  return s;
}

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
  if (const auto symbol = symbol_on_page(drawing)) {
    const dot_grid twips(layout::twips_per_inch, layout::twips_per_inch, symbol->run);
    const layout::box area{picture_left(), picture_top(), p.width, p.height};
    for (const dot_rect& d : run_dots(symbol->run, twips, symbol->clip)) {
      const layout::box r =
          layout::clipped({d.left, d.top, d.right - d.left, d.bottom - d.top}, area);
      page.push_back({d.left, r.top, d.right - d.left, r.height, d.c});
    }
    return page;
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
  return {compose_page(drawing, colors), page_caption(drawing), symbol_on_page(drawing)};
}
