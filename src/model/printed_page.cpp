/*
 * Composes the printed page as coloured rectangles in twips, and page_of gathers them with the
 * caption, the symbol's place and the paper. The parts agree because they take the picture's width
 * from printed_picture_width, and because symbol_on_page counts elements with the same run, grid
 * and clip that compose_page draws them with. If the two differed, page_symbol would point at the
 * wrong rectangles.
 */
#include "model/printed_page.h"

#include "code39/drawsymbol.h"
#include "model/dot_grid.h"

#include <algorithm>

namespace {

// The picture's place on the page, from the paper's corner.
int picture_left() { return layout::print_margin + layout::picture1.left; }
int picture_top() { return layout::print_margin + layout::picture1.top; }

} // namespace

int printed_picture_width(const kept_drawing& drawing) {
  const int width = layout::picture1.width;
  const auto b = drawing.bounds();
  // A drawing that ends exactly at 5535 still fits; one that ends at 6000 gives 6000 + left_edge.
  if (!b || b->left + b->width <= width)
    return width;
  return b->left + b->width + code39::left_edge;
}

std::optional<layout::box> page_symbol_area(const kept_drawing& drawing) {
  const auto b = drawing.bounds();
  if (!b)
    return std::nullopt;
  const int m = layout::print_margin;
  const layout::box& p = layout::picture1;
  const int q = layout::quiet_zone;
  int bottom = b->top + b->height + q;
  // The line can only push the bottom lower than the quiet zone, and no further than the picture's
  // bottom edge, where page_caption cuts it.
  if (const auto& line = drawing.under_bars())
    bottom = std::max(bottom, std::min(line->box.top + line->box.height, p.height));
  return layout::box{m + p.left + b->left - q, m + p.top + b->top - q, b->width + 2 * q,
                     bottom - (b->top - q)};
}

std::optional<page_symbol> symbol_on_page(const kept_drawing& drawing) {
  if (!drawing.run())
    return std::nullopt;
  // first follows the order of compose_page's pushes: a rectangle added there before the elements
  // must be counted here too.
  page_symbol s;
  s.run = moved(*drawing.run(), picture_left(), picture_top());
  // After the client area, the picture and the quiet zone.
  s.first = drawing.bounds() ? 3 : 2;
  // The picture grows on paper to carry the whole symbol.
  s.clip = picture_left() + printed_picture_width(drawing);
  // The twips of a printer of 1440 dots an inch are the page's own.
  const dot_grid twips(layout::twips_per_inch, layout::twips_per_inch, s.run);
  s.count = run_dots(s.run, twips, s.clip).size();
  return s;
}

std::vector<twips_rect> compose_page(const kept_drawing& drawing, const page_colors& colors) {
  const int m = layout::print_margin;
  const layout::box& p = layout::picture1;
  // 0 while the symbol fits. The client area and the picture grow by the same amount, so what lies
  // right of the picture keeps its width.
  const int wider = printed_picture_width(drawing) - p.width;
  const layout::box area{0, 0, p.width + wider, p.height};
  std::vector<twips_rect> page;
  page.push_back({m, m, layout::client_width + wider, layout::client_height, colors.client});
  page.push_back({m + p.left, m + p.top, area.width, area.height, colors.picture});
  if (const auto z = page_symbol_area(drawing))
    page.push_back({z->left, z->top, z->width, z->height, code39::white});
  if (const auto symbol = symbol_on_page(drawing)) {
    const dot_grid twips(layout::twips_per_inch, layout::twips_per_inch, symbol->run);
    const layout::box on_page{picture_left(), picture_top(), area.width, area.height};
    // Each element is pushed, even one clipped to no height, because dropping one would shift the
    // indexes page_symbol gives. Only the top and height come from the clipping; the sides are
    // kept as run_dots returned them.
    for (const dot_rect& d : run_dots(symbol->run, twips, symbol->clip)) {
      const layout::box r =
          layout::clipped({d.left, d.top, d.right - d.left, d.bottom - d.top}, on_page);
      page.push_back({d.left, r.top, d.right - d.left, r.height, d.c});
    }
    // The run's elements stand in for the drawing's own bands, which would otherwise be painted a
    // second time.
    return page;
  }
  for (const twips_rect& b : drawing.bands()) {
    // Clipped in the picture's own twips, then moved onto the page; bands wholly outside are
    // dropped, as nothing counts them.
    const layout::box r = layout::clipped({b.left, b.top, b.width, b.height}, area);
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
  // Clipped before it is moved, while the box is still in the picture's twips.
  on_page.box = layout::clipped(on_page.box, {0, 0, printed_picture_width(drawing), p.height});
  const int m = layout::print_margin;
  return moved(on_page, m + p.left, m + p.top);
}

page_paper page_size(const kept_drawing& drawing) {
  const int wider = printed_picture_width(drawing) - layout::picture1.width;
  const int m = layout::print_margin;
  // A drawing that fits the picture gives 2 × 720 + 5535 = 6975 by 2 × 720 + 1620 = 3060 twips,
  // which paper_for puts on A4 upright.
  return {2 * m + layout::client_width + wider, 2 * m + layout::client_height};
}

page_paper paper_for(const page_paper& size) {
  // The order decides: a page of 12000 by 3060 is too wide for upright and goes across, and one
  // 17000 wide fits neither and gets a sheet of 17000 by 11906.
  if (size.width <= paper::a4_upright.width && size.height <= paper::a4_upright.height)
    return paper::a4_upright;
  if (size.width <= paper::a4_across.width && size.height <= paper::a4_across.height)
    return paper::a4_across;
  return {size.width, std::max(size.height, paper::a4_across.height)};
}

page_content page_of(const kept_drawing& drawing, const page_colors& colors) {
  const page_paper size = page_size(drawing);
  return {compose_page(drawing, colors),
          page_caption(drawing),
          symbol_on_page(drawing),
          size,
          paper_for(size),
          page_symbol_area(drawing)};
}
