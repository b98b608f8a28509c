/*
 * Turns filled labels into the rectangles and text lines to paint, in two parallel ways.
 * place_exact keeps the bars in fractional twips and rounds only the text lines, while
 * place_on_dots first brings lengths to whole dots and then adds and centres in those. page_exact
 * and page_on_dots run them over a page's labels with the page's own look and gather the shapes in
 * label order. The printer's calibration enters only on the dot side.
 */
#include "model/label_placement.h"

#include "model/label_lines.h"
#include "model/millimetres.h"

#include <cmath>

namespace {

int round_twips(double t) { return int(std::lround(t)); }
// To the nearest dot: 20 twips at 203 dpi are 2.82 dots and give 3.
int dots(double twips, int dpi) { return int(std::lround(twips * dpi / layout::twips_per_inch)); }

// Where a text line of a label goes: within the label's margins, a pitch
// under the one before it.
struct line_box {
  double left, top, width;
};
// lines_top is the top of the first line's box, and i counts from 0. The result is in twips from
// the page's corner, like the label's box.
line_box line_at(const filled_label& label, double lines_top, std::size_t i) {
  const layout::box& b = label.box;
  return {b.left + double(line_layout::margin), lines_top + double(i) * line_layout::pitch,
          b.width - 2.0 * line_layout::margin};
}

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
  // symbol_width counts both quiet zones, so the whole is centred first and the first bar then
  // steps in by one zone. For 90 modules at X = 20 on a label 3000 wide: (3000 - 2200) / 2 + 200 =
  // 600, and the 1800 of bars leave 600 on the right too.
  const double left = b.left + (b.width - symbol_width(s, x)) / 2 + label_bounds::quiet_modules * x;
  const label_caption_metrics m = caption_metrics(look);
  const bool line = look.options.caption;
  // label_for stores one size for each text line of a label that is not blank, so this count also
  // serves as the index range of label.text.lines.
  const std::size_t n_lines = label.line_sizes.size();
  // With text lines the symbol and its lines stand centred together; the
  // symbol alone, its bars' top to the baseline of the line under them.
  const double top = b.top + (n_lines ? (b.height - symbol_height(look) - lines_height(n_lines)) / 2
                                      : bars_top(b.height, look.bar_height, line ? m.baseline : 0,
                                                 line ? m.depth : 0));
  const double bottom = top + look.bar_height;
  out.bars.reserve(s.bars.size());
  for (const module_run& r : s.bars)
    out.bars.push_back({left + r.first * x, top, r.count * x, look.bar_height});
  // The symbol's own flag decides whether the line is painted, but the room for it comes from the
  // look's option. A label must therefore be placed with the look it was filled with.
  if (s.caption) {
    const double right = left + s.modules * x;
    // The box's edges are rounded and its width and height taken as their differences, so the
    // right and bottom edges also fall on the twip nearest their true place.
    const int box_left = round_twips(left), box_top = round_twips(bottom + m.gap);
    out.lines.push_back({s.outcome.encoded,
                         round_twips((left + right) / 2),
                         round_twips(bottom + m.baseline),
                         round_twips(m.size),
                         {box_left, box_top, round_twips(right) - box_left,
                          round_twips(bottom + m.depth) - box_top}});
  }
  const double lines_top = top + symbol_height(look);
  for (std::size_t i = 0; i < n_lines; ++i) {
    const line_box l = line_at(label, lines_top, i);
    const int box_left = round_twips(l.left), box_top = round_twips(l.top);
    out.lines.push_back({label.text.lines[i],
                         round_twips(b.left + b.width / 2.0),
                         round_twips(l.top + line_layout::baseline),
                         label.line_sizes[i],
                         {box_left, box_top, round_twips(l.left + l.width) - box_left,
                          round_twips(l.top + line_layout::pitch) - box_top}});
  }
  return out;
}

// The shift is added to positions already rounded, so a calibration moves the whole label without
// changing any width or spacing in it.
dot_shapes place_on_dots(const filled_label& label, const label_look& look, int dpi_x, int dpi_y,
                         int dx, int dy) {
  dot_shapes out;
  const label_symbol& s = label.symbol;
  if (label.blank() || s.modules == 0 || dpi_x <= 0 || dpi_y <= 0)
    return out;
  const layout::box& b = label.box;
  const int n = narrow_dots(look.x, dpi_x);
  // Both edges are rounded and the width is their difference, so it can vary by a dot with the
  // label's place. At 203 dpi a box from 60 to 160 twips runs from dot 8 to dot 23, 15 dots,
  // though 100 twips alone would round to 14.
  const int label_left = dots(b.left, dpi_x),
            label_width = dots(b.left + b.width, dpi_x) - label_left;
  const int label_top = dots(b.top, dpi_y),
            label_height = dots(b.top + b.height, dpi_y) - label_top;
  const label_caption_metrics m = caption_metrics(look);
  const int bar_height = dots(look.bar_height, dpi_y);
  // Zero without a line under the bars, so the text lines then start right at the bars' bottom.
  const int depth = look.options.caption ? dots(m.depth, dpi_y) : 0;
  const int width = (s.modules + 2 * label_bounds::quiet_modules) * n;
  // Whole-number halving leaves an odd spare dot on the right. With n = 3, 90 modules take 330
  // dots; on a label of 609 the 279 to spare give 139 on the left and 140 on the right.
  const int left = dx + label_left + (label_width - width) / 2 + label_bounds::quiet_modules * n;
  const std::size_t n_lines = label.line_sizes.size();
  const int baseline = look.options.caption ? dots(m.baseline, dpi_y) : 0;
  const int top =
      dy + label_top +
      (n_lines ? (label_height - bar_height - depth - dots(lines_height(n_lines), dpi_y)) / 2
               : int(std::floor(bars_top(label_height, bar_height, baseline, depth))));
  const int bottom = top + bar_height;
  out.bars.reserve(s.bars.size());
  // A dot rectangle is given by its right and bottom edges, where exact_rect takes width and
  // height. Each edge is a multiple of n from the first bar, so no rounding can make one bar wider
  // than another of the same kind.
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
  // The lines on the label's own dots, under the symbol's.
  const int lines_top = bottom + depth;
  const int margin_x = dots(line_layout::margin, dpi_x);
  for (std::size_t i = 0; i < n_lines; ++i) {
    // The offset is multiplied before it is rounded, so the error stays within half a dot however
    // many lines there are.
    const int line_top = lines_top + dots(double(i) * line_layout::pitch, dpi_y);
    out.lines.push_back({label.text.lines[i],
                         dx + label_left + label_width / 2,
                         line_top + dots(line_layout::baseline, dpi_y),
                         dots(label.line_sizes[i], dpi_y),
                         {dx + label_left + margin_x, line_top, label_width - 2 * margin_x,
                          dots(line_layout::pitch, dpi_y)}});
  }
  return out;
}

// Negative because the page is moved against the printer's own shift: one that prints 1 mm too far
// right at 203 dpi gives 7.99 dots, and so -8.
int shift_dots(double mm, int dpi) { return -int(std::lround(millimetres::to_dots(mm, dpi))); }

exact_shapes page_exact(const label_page& page) {
  exact_shapes out;
  for (const filled_label& l : page.labels)
    append(out, place_exact(l, page.look));
  return out;
}

// The dots come from the medium the page was filled for, since that medium's narrow bar decided
// which symbols fit.
dot_shapes page_on_dots(const label_page& page, const calibration& shift) {
  dot_shapes out;
  if (page.medium.exact())
    return out;
  // Each direction uses its own resolution, as the two may differ.
  const int dx = shift_dots(shift.x_mm, page.medium.dpi_x);
  const int dy = shift_dots(shift.y_mm, page.medium.dpi_y);
  for (const filled_label& l : page.labels)
    append(out, place_on_dots(l, page.look, page.medium.dpi_x, page.medium.dpi_y, dx, dy));
  return out;
}
