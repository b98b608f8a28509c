#include "model/label_placement.h"

#include "model/millimetres.h"

#include <cmath>

namespace {

int round_twips(double t) { return int(std::lround(t)); }
int dots(double twips, int dpi) { return int(std::lround(twips * dpi / layout::twips_per_inch)); }

void append(exact_shapes& to, exact_shapes from) {
  to.bars.insert(to.bars.end(), from.bars.begin(), from.bars.end());
  to.lines.insert(to.lines.end(), from.lines.begin(), from.lines.end());
}

void append(dot_shapes& to, dot_shapes from) {
  to.bars.insert(to.bars.end(), from.bars.begin(), from.bars.end());
  to.lines.insert(to.lines.end(), from.lines.begin(), from.lines.end());
}

} // namespace

exact_shapes place_exact(const filled_label& label, const label_look& look) {
  exact_shapes out;
  const label_symbol& s = label.symbol;
  if (label.blank() || s.modules == 0)
    return out;
  const double x = look.x;
  const layout::box& b = label.box;
  const double left = b.left + (b.width - symbol_width(s, x)) / 2 + label_bounds::quiet_modules * x;
  const label_caption_metrics m = caption_metrics(look);
  const bool line = look.options.caption;
  const double top =
      b.top + bars_top(b.height, look.bar_height, line ? m.baseline : 0, line ? m.depth : 0);
  const double bottom = top + look.bar_height;
  out.bars.reserve(s.bars.size());
  for (const module_run& r : s.bars)
    out.bars.push_back({left + r.first * x, top, r.count * x, look.bar_height});
  if (s.caption) {
    const double right = left + s.modules * x;
    const int box_left = round_twips(left), box_top = round_twips(bottom + m.gap);
    out.lines.push_back({s.outcome.encoded,
                         round_twips((left + right) / 2),
                         round_twips(bottom + m.baseline),
                         round_twips(m.size),
                         {box_left, box_top, round_twips(right) - box_left,
                          round_twips(bottom + m.depth) - box_top}});
  }
  return out;
}

dot_shapes place_on_dots(const filled_label& label, const label_look& look, int dpi_x, int dpi_y,
                         int dx, int dy) {
  dot_shapes out;
  const label_symbol& s = label.symbol;
  if (label.blank() || s.modules == 0 || dpi_x <= 0 || dpi_y <= 0)
    return out;
  const layout::box& b = label.box;
  const int n = narrow_dots(look.x, dpi_x);
  const int label_left = dots(b.left, dpi_x),
            label_width = dots(b.left + b.width, dpi_x) - label_left;
  const int label_top = dots(b.top, dpi_y),
            label_height = dots(b.top + b.height, dpi_y) - label_top;
  const label_caption_metrics m = caption_metrics(look);
  const int bar_height = dots(look.bar_height, dpi_y);
  const int depth = look.options.caption ? dots(m.depth, dpi_y) : 0;
  const int width = (s.modules + 2 * label_bounds::quiet_modules) * n;
  const int left = dx + label_left + (label_width - width) / 2 + label_bounds::quiet_modules * n;
  const int baseline = look.options.caption ? dots(m.baseline, dpi_y) : 0;
  const int top =
      dy + label_top + int(std::floor(bars_top(label_height, bar_height, baseline, depth)));
  const int bottom = top + bar_height;
  out.bars.reserve(s.bars.size());
  for (const module_run& r : s.bars)
    out.bars.push_back(
        {left + r.first * n, top, left + (r.first + r.count) * n, bottom, code39::black});
  if (s.caption) {
    const int gap = dots(m.gap, dpi_y);
    out.lines.push_back({s.outcome.encoded,
                         left + s.modules * n / 2,
                         bottom + dots(m.baseline, dpi_y),
                         dots(m.size, dpi_y),
                         {left, bottom + gap, s.modules * n, depth - gap}});
  }
  return out;
}

int shift_dots(double mm, int dpi) { return -int(std::lround(millimetres::to_dots(mm, dpi))); }

exact_shapes page_exact(const label_page& page) {
  exact_shapes out;
  for (const filled_label& l : page.labels)
    append(out, place_exact(l, page.look));
  return out;
}

dot_shapes page_on_dots(const label_page& page, const calibration& shift) {
  dot_shapes out;
  if (page.medium.exact())
    return out;
  const int dx = shift_dots(shift.x_mm, page.medium.dpi_x);
  const int dy = shift_dots(shift.y_mm, page.medium.dpi_y);
  for (const filled_label& l : page.labels)
    append(out, place_on_dots(l, page.look, page.medium.dpi_x, page.medium.dpi_y, dx, dy));
  return out;
}
