#pragma once

#include "code39/surface.h"

// A filled rectangle of one colour in whole dots of a device (a printer's
// dots, a bitmap's or a screen's pixels), right and bottom exclusive.
struct dot_rect {
  int left, top, right, bottom;
  code39::color c;
  bool operator==(const dot_rect&) const = default;
};
