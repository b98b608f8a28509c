#pragma once

#include "model/kept_drawing.h"
#include "model/twips_rect.h"

#include <optional>
#include <vector>

struct page_colors {
  code39::color client;  // the window's background, where the hidden controls stood
  code39::color picture; // the picture's background
};

// The sheet a page is laid out on, in twips, as it lies under the page:
// wider than high when the page runs across.
struct page_paper {
  int width, height;
  bool operator==(const page_paper&) const = default;
};

namespace paper {
inline constexpr page_paper a4_upright{11906, 16838}; // 210 x 297 mm
inline constexpr page_paper a4_across{16838, 11906};
} // namespace paper

// The picture's width on paper: the picture's own while the symbol fits in
// it; wider than the window when the symbol is, so that the page carries
// every bar, with as much picture after the last one as before the first.
int printed_picture_width(const kept_drawing& drawing);

// The window's image as it is printed, in twips from the paper's corner,
// in painting order: the client area, the picture's background, white
// quiet zone around what is drawn (whatever the backgrounds; down to the
// bottom of the line under the bars when there is one), then the kept bands
// clipped to the picture. Each printer only fills these rectangles, then
// paints page_caption over them. The bands of a drawn symbol are its run's
// elements (page_symbol), at true size: the reduction in whole twips, as on
// a printer of 1440 dots an inch. A drawing wider than the picture (drawn
// on a surface as wide as the symbol) widens the picture and the client
// area under it by as much.
std::vector<twips_rect> compose_page(const kept_drawing& drawing, const page_colors& colors);

// Where a drawn symbol's elements stand among the page's rectangles: its
// run placed on the page, and the rectangles first to first + count - 1
// that are its elements, cut at the picture's right edge, clip twips.
struct page_symbol {
  symbol_run run;
  std::size_t first = 0, count = 0;
  int clip = 0;
  bool operator==(const page_symbol&) const = default;
};

// The symbol's place on the page compose_page makes; none when the
// drawing holds no run.
std::optional<page_symbol> symbol_on_page(const kept_drawing& drawing);

// The line under the bars where it stands on the page, its box clipped to
// the picture; none when the drawing has none.
std::optional<caption> page_caption(const kept_drawing& drawing);

// The symbol with its quiet zone on the page, down to the bottom of the
// line under the bars when there is one: what a sheet must hold whole for
// the page to scan. None when nothing is drawn.
std::optional<layout::box> page_symbol_area(const kept_drawing& drawing);

// The page's own size, its margins included: the window image, widened
// with the picture.
page_paper page_size(const kept_drawing& drawing);

// The sheet a page of that size is laid out on: A4 upright while the page
// fits it, A4 across for a wider symbol, and beyond that a sheet as long as
// the page and as high as A4 across (a roll, a large printer).
page_paper paper_for(const page_paper& size);

// The whole page a printer gets: its rectangles, then the line over them,
// on its sheet.
struct page_content {
  std::vector<twips_rect> rects;
  std::optional<caption> line;
  // The symbol's elements among the rects, which a printer lays out on its
  // own dots (page_dots).
  std::optional<page_symbol> symbol;
  page_paper size = paper::a4_upright;
  page_paper paper = paper::a4_upright;
  std::optional<layout::box> symbol_area;
  bool operator==(const page_content&) const = default;
};

page_content page_of(const kept_drawing& drawing, const page_colors& colors);
