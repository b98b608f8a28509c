/*
 * Widens the drawing's bounds by the quiet zone on all four sides, then cuts the result at the
 * picture's edges.
 */
#include "model/quiet_zone.h"

std::optional<twips_rect> screen_quiet_zone(const kept_drawing& drawing) {
  const auto b = drawing.bounds();
  if (!b)
    return std::nullopt;
  const int q = layout::quiet_zone;
  const layout::box z = layout::clipped(
      {b->left - q, b->top - q, b->width + 2 * q, b->height + 2 * q}, layout::picture_area);
  return twips_rect{z.left, z.top, z.width, z.height, code39::white};
}
