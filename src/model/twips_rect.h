#pragma once

#include "code39/surface.h"

// A filled rectangle of one colour in twips, as the window and the page lay
// it out.
struct twips_rect {
  int left, top, width, height;
  code39::color c;
  bool operator==(const twips_rect&) const = default;
};
