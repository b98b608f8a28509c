/*
 * Gives a white band covering the drawing's bounds plus the quiet zone on every side, clipped to
 * the picture area, or none without bounds.
 */
#include "quiet_zone.h"

#include <algorithm>

std::optional<band> screen_quiet_zone(const kept_drawing& drawing) {
  const auto b = drawing.bounds();
  if (!b)
    return std::nullopt;
  const int q = layout::quiet_zone;
  const int left = std::max(b->left - q, 0);
  const int right = std::min(b->left + b->width + q, layout::picture1.width);
  const int top = std::max(b->top - q, 0);
  const int bottom = std::min(b->top + b->height + q, layout::picture1.height);
  return band{left, right - left, top, bottom, code39::white};
}
