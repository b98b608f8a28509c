#include "model/label_look.h"

#include "model/caption.h"
#include "model/label_lines.h"
#include "model/millimetres.h"

#include <algorithm>
#include <cmath>

namespace {

// An empty text's symbol: start and stop, the gap between them.
constexpr int empty_modules = 2 * 13 - 1;

// Every label of a sheet has the size of the first.
layout::box first_label(const label_template& sheet) {
  const std::vector<layout::box> boxes = label_boxes(sheet);
  return boxes.empty() ? layout::box{} : boxes.front();
}

} // namespace

int narrow_dots(double x_twips, int dpi) {
  // Held well past any label's width, so that rounding stays in range.
  const double dots = std::min(x_twips * dpi / layout::twips_per_inch, 1e6);
  // The smallest whole number of dots at or above the readers' minimum.
  const int least =
      std::max(1, int(std::ceil(millimetres::to_dots(label_bounds::min_x_mm, dpi) - 1e-9)));
  return std::max(least, int(std::lround(dots)));
}

double laid_x(const label_look& look, const label_medium& medium) {
  if (medium.exact())
    return look.x;
  return double(narrow_dots(look.x, medium.dpi_x)) * layout::twips_per_inch / medium.dpi_x;
}

label_caption_metrics caption_metrics(const label_look& look) {
  const double s = std::min(1.0, look.x / code39::narrow_width);
  return {caption_layout::size * s, caption_layout::gap * s, caption_layout::baseline * s,
          caption_layout::depth * s};
}

double symbol_width(const label_symbol& symbol, double laid_x) {
  return (symbol.modules + 2 * label_bounds::quiet_modules) * laid_x;
}

double symbol_height(const label_look& look) {
  return look.bar_height + (look.options.caption ? caption_metrics(look).depth : 0);
}

look_problem check_look(const label_template& sheet, const label_look& look,
                        const label_medium& medium) {
  if (!(millimetres::of_twips(look.x) >= label_bounds::min_x_mm))
    return look_problem::x_too_small;
  const layout::box label = first_label(sheet);
  label_symbol empty;
  empty.modules = empty_modules;
  if (symbol_width(empty, laid_x(look, medium)) > label.width)
    return look_problem::x_too_wide;
  // Whatever height was typed, none would do.
  const double lowest = millimetres::to_twips(label_bounds::min_bar_height_mm);
  if (max_bar_height(sheet, look) < lowest - 1e-9)
    return look_problem::label_too_low;
  if (!(look.bar_height >= lowest - 1e-9))
    return look_problem::height_too_low;
  if (look.bar_height > max_bar_height(sheet, look))
    return look_problem::height_too_big;
  return look_problem::none;
}

double max_bar_height(const label_template& sheet, const label_look& look) {
  const std::size_t lines = std::size_t(std::max(look.text_lines, 0));
  return first_label(sheet).height - (look.options.caption ? caption_metrics(look).depth : 0) -
         lines_height(lines) - 2 * lines_margin(lines);
}

double bars_top(double label_height, double bar_height, double baseline, double depth) {
  return std::min((label_height - bar_height - baseline) / 2, label_height - bar_height - depth);
}

double default_bar_height(const label_template& sheet, const label_look& look) {
  const double most = max_bar_height(sheet, look);
  if (!look.options.caption)
    return std::min(500.0, most);
  // bars_top keeps the centre while the line's box fits under it.
  const label_caption_metrics m = caption_metrics(look);
  const double centred = first_label(sheet).height - 2 * m.depth + m.baseline;
  const double lowest = millimetres::to_twips(label_bounds::min_bar_height_mm);
  return std::min({500.0, most, std::max(centred, std::min(lowest, most))});
}
