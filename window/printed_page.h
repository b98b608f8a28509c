#pragma once

#include "kept_drawing.h"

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
// the backgrounds), then the kept bands clipped to the picture. Each printer
// only fills these rectangles.
std::vector<page_rect> compose_page(const kept_drawing& drawing, const page_colors& colors);
