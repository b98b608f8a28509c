/*
 * Works out the preview's figures for a symbol from the look and medium it is laid with, and flags
 * those below their least values. page_quality picks the page's longest symbol and hands it to
 * quality_of.
 */
#include "model/print_quality.h"

#include "model/millimetres.h"

#include <algorithm>
#include <cmath>

std::optional<print_quality> quality_of(const filled_label& label, const label_look& look,
                                        const label_medium& medium) {
  if (label.blank() || label.symbol.modules == 0)
    return std::nullopt;
  using millimetres::of_twips;
  print_quality q;
  const double x = laid_x(look, medium);
  q.x_mm = of_twips(x);
  q.x_dots = medium.exact() ? 0 : narrow_dots(look.x, medium.dpi_x);
  // The 1e-9 here and below keeps a figure equal to its limit from being flagged through
  // floating-point error.
  q.x_low = q.x_mm < label_bounds::min_x_mm - 1e-9;
  q.ratio = 2;
  q.ratio_low = q.ratio < quality_bounds::least_ratio;

  const double bars = label.symbol.modules * x;
  // Half of what the bars leave of the label's width, taking them as centred; it is negative, and
  // so flagged, when they are wider than the label.
  q.quiet_zone_mm = of_twips((label.box.width - bars) / 2);
  q.quiet_zone_least_mm = of_twips(label_bounds::quiet_modules * x);
  q.quiet_zone_low = q.quiet_zone_mm < q.quiet_zone_least_mm - 1e-9;

  q.height_mm =
      medium.exact()
          ? of_twips(look.bar_height)
          : millimetres::of_dots(
                std::lround(look.bar_height * medium.dpi_y / layout::twips_per_inch), medium.dpi_y);
  // Bars 60 mm long need 9 mm; below about 42.3 mm the fixed 6.35 mm is the larger.
  q.height_least_mm = std::max(quality_bounds::least_height_mm,
                               quality_bounds::least_height_share * of_twips(bars));
  q.height_low = q.height_mm < q.height_least_mm - 1e-9;
  return q;
}

std::optional<print_quality> page_quality(const label_page& page) {
  const filled_label* longest = nullptr;
  // Of equally long symbols the first is kept.
  for (const filled_label& l : page.labels)
    if (!l.blank() && (!longest || l.symbol.modules > longest->symbol.modules))
      longest = &l;
  if (!longest)
    return std::nullopt;
  return quality_of(*longest, page.look, page.medium);
}
