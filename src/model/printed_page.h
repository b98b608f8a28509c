#pragma once

#include "model/kept_drawing.h"

#include <optional>
#include <vector>

// A filled rectangle of the printed page, in twips from the paper's corner.
struct page_rect {
  int left, top, width, height;
  code39::color c;
  bool operator==(const page_rect&) const = default;
};

struct page_colors {
  code39::color client;  // the window's background, where the hidden controls stood
  code39::color picture; // the picture's background
};

// The window's image as it is printed, in painting order: the client area,
// the picture's background, white quiet zone around what is drawn (whatever
// the backgrounds; down to the bottom of the line under the bars when there
// is one), then the kept bands clipped to the picture. Each printer only
// fills these rectangles, then paints page_caption over them. The bands of
// a drawn symbol are its run's elements (page_symbol), at true size: the
// reduction in whole twips, as on a printer of 1440 dots an inch.
std::vector<page_rect> compose_page(const kept_drawing& drawing, const page_colors& colors);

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

// The whole page a printer gets: its rectangles, then the line over them.
struct page_content {
  std::vector<page_rect> rects;
  std::optional<caption> line;
  // The symbol's elements among the rects, which a printer lays out on its
  // own dots (page_dots).
  std::optional<page_symbol> symbol;
};

page_content page_of(const kept_drawing& drawing, const page_colors& colors);
