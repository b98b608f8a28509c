/*
 * Checks a sheet's measurements in millimetres and turns them into label rectangles in twips.
 * label_boxes calls check_sheet first and lays nothing out unless it answers none, so its loops
 * run on positive counts within max_labels. Positions are summed in millimetres and only then
 * converted, so rounding does not build up across the sheet.
 */
#include "model/label_template.h"

#include "model/millimetres.h"

#include <cmath>

namespace {

// 210 mm is 11905.5 twips and becomes 11906.
int twips(double mm) { return int(std::lround(millimetres::to_twips(mm))); }

// Makers round their figures to a hundredth of a millimetre; a label may
// end that much past the page's edge.
constexpr double rounding = 0.005;

} // namespace

sheet_problem check_sheet(const label_template& s) {
  // Asked as "not all in range" so that a NaN, which fails each of these comparisons, is refused
  // too.
  if (!(s.page_width > 0 && s.page_height > 0 && s.label_width > 0 && s.label_height > 0 &&
        s.columns > 0 && s.rows > 0 && s.left >= 0 && s.top >= 0 && s.pitch_x > 0 && s.pitch_y > 0))
    return sheet_problem::not_positive;
  if (s.page_width > sheet_bounds::max_page_side || s.page_height > sheet_bounds::max_page_side)
    return sheet_problem::page_too_large;
  // Each count is bounded on its own first, so the product is at most 1000 × 1000 and cannot
  // overflow an int.
  if (s.columns > sheet_bounds::max_labels || s.rows > sheet_bounds::max_labels ||
      s.columns * s.rows > sheet_bounds::max_labels)
    return sheet_problem::too_many_labels;
  // With one column the pitch places nothing, so it may be below the label's width.
  if (s.columns > 1 && s.pitch_x < s.label_width)
    return sheet_problem::pitch_below_width;
  if (s.rows > 1 && s.pitch_y < s.label_height)
    return sheet_problem::pitch_below_height;
  if (s.left + (s.columns - 1) * s.pitch_x + s.label_width > s.page_width + rounding)
    return sheet_problem::labels_off_right;
  if (s.top + (s.rows - 1) * s.pitch_y + s.label_height > s.page_height + rounding)
    return sheet_problem::labels_off_bottom;
  return sheet_problem::none;
}

std::vector<layout::box> label_boxes(const label_template& s) {
  std::vector<layout::box> boxes;
  if (check_sheet(s) != sheet_problem::none)
    return boxes;
  const int width = twips(s.label_width), height = twips(s.label_height);
  boxes.reserve(std::size_t(s.labels()));
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < s.columns; ++c)
      boxes.push_back({twips(s.left + c * s.pitch_x), twips(s.top + r * s.pitch_y), width, height});
  return boxes;
}

int page_width_twips(const label_template& s) { return twips(s.page_width); }
int page_height_twips(const label_template& s) { return twips(s.page_height); }
