#pragma once

#include "model/label_pages.h"

#include <optional>

// What the preview tells of a symbol on its label, as it will be printed
// or exported, each figure marked where it falls below the usual
// recommendation.
struct print_quality {
  double x_mm = 0;                // the narrow bar as laid
  int x_dots = 0;                 // n on a printer; 0 in a PDF
  bool x_low = false;             // under 0.191 mm
  double ratio = 2;               // wide to narrow: exactly 2n / n on a printer
  bool ratio_low = false;         // under 2
  double quiet_zone_mm = 0;       // white from the bars to the label's edge, the narrower side
  double quiet_zone_least_mm = 0; // ten narrow bars
  bool quiet_zone_low = false;
  double height_mm = 0;       // the bars' height as laid
  double height_least_mm = 0; // 15 % of the bars' length, start to stop, or 6.35 mm
  bool height_low = false;
};

namespace quality_bounds {
inline constexpr double least_height_mm = 6.35;
inline constexpr double least_height_share = 0.15;
inline constexpr double least_ratio = 2.0;
} // namespace quality_bounds

// A filled label's figures; none for a blank one.
std::optional<print_quality> quality_of(const filled_label& label, const label_look& look,
                                        const label_medium& medium);

// A page's: those of its longest symbol, the one with the least quiet zone
// and the most height needed. None when the page holds no symbol.
std::optional<print_quality> page_quality(const label_page& page);
