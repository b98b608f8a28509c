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
// fills these rectangles, then paints page_caption over them.
std::vector<page_rect> compose_page(const kept_drawing& drawing, const page_colors& colors);

// The line under the bars where it stands on the page, its box clipped to
// the picture; none when the drawing has none.
std::optional<caption> page_caption(const kept_drawing& drawing);

// The whole page a printer gets: its rectangles, then the line over them.
struct page_content {
  std::vector<page_rect> rects;
  std::optional<caption> line;
};

page_content page_of(const kept_drawing& drawing, const page_colors& colors);
