/*
 * Turns a symbol's measures into whole dots for a label printer. Both label_of overloads settle
 * the element widths, bar height and caption height first, since place reads them to centre the
 * block and judge the fit. With no symbol to draw they return early, data empty and fits still
 * true.
 */
#include "model/printer_label.h"

#include "code39/drawsymbol.h"
#include "model/caption.h"
#include "model/layout.h"
#include "model/millimetres.h"
#include "model/symbol_run.h"

#include <algorithm>
#include <cmath>

namespace {

int dots_of(double twips, int dpi) {
  return int(std::lround(twips * dpi / layout::twips_per_inch));
}

int quiet_dots(const printer_label& l) { return label_bounds::quiet_modules * l.narrow; }

// Centred on the label, whole dots from its corner.
void place(printer_label& l) {
  const int tall = l.bar_height + l.caption_height;
  // Across, the quiet zones must fit too; down, only the bars and the caption. Bars larger than
  // the label start at 0, not at a negative offset.
  l.fits = l.label.width >= l.bars_width + 2 * quiet_dots(l) && l.label.height >= tall;
  l.bars_left = std::max(0, (l.label.width - l.bars_width) / 2);
  l.bars_top = std::max(0, (l.label.height - tall) / 2);
}

} // namespace

printer_label label_of(const symbol_drawing& symbol, int dpi, std::optional<label_dots> label) {
  printer_label out;
  if (!symbol.run)
    return out;
  const symbol_run& run = *symbol.run;
  out.narrow = std::clamp(dots_of(code39::narrow_width, dpi), 1, printer_label_bounds::most_narrow);
  // At 203 dpi 20 twips are 2.8 dots, so narrow is 3; a 50-twip wide element is then 7.5, so 8.
  // The tenths come to 27, and 2.7 × 3 = 8.1 gives 8 rounded or truncated.
  out.wide = int(std::lround(double(run.wide_twips) * out.narrow / code39::narrow_width));
  // A tenth of a ratio whose product with n is `wide` plus less than one
  // dot: a printer that rounds and one that truncates draw the same bars.
  out.ratio_tenths = int(std::lround(10.0 * out.wide / out.narrow));
  out.ratio_tenths = std::clamp(out.ratio_tenths, 20, 30);
  out.bars_width = bars_dots(run, out.narrow, out.wide);
  out.bar_height = dots_of(run.bottom - run.top, dpi);
  if (symbol.under_bars)
    out.caption_height = dots_of(caption_layout::depth, dpi);
  const int margin = dots_of(layout::quiet_zone, dpi);
  // Without a given label the width is exactly what place asks for, so the symbol fits.
  out.label = label.value_or(label_dots{out.bars_width + 2 * quiet_dots(out),
                                        out.bar_height + out.caption_height + 2 * margin});
  place(out);
  if (symbol.under_bars) {
    out.printer_caption = !symbol.outcome.full_ascii;
    if (!out.printer_caption) {
      out.caption_text = symbol.under_bars->text;
      // Counts from bars_top, so place has to run first.
      out.caption_top = out.bars_top + out.bar_height + dots_of(caption_layout::gap, dpi);
      out.caption_size = dots_of(caption_layout::size, dpi);
    }
  }
  out.data = symbol.outcome.encoded;
  return out;
}

printer_label label_of(const label_symbol& symbol, const label_look& look, int dpi,
                       label_dots label) {
  printer_label out;
  out.label = label;
  if (symbol.modules == 0)
    return out;
  out.narrow = std::min(narrow_dots(look.x, dpi), printer_label_bounds::most_narrow);
  // Exactly 2n, which ratio_tenths' default of 20 already says.
  out.wide = 2 * out.narrow;
  out.bars_width = symbol.modules * out.narrow;
  out.bar_height = dots_of(look.bar_height, dpi);
  out.printer_caption = symbol.caption;
  if (symbol.caption)
    out.caption_height = dots_of(caption_metrics(look).depth, dpi);
  place(out);
  out.data = symbol.outcome.encoded;
  return out;
}

label_dots label_in_dots(double width_mm, double height_mm, int dpi) {
  // 50 mm at 203 dpi are 399.6 dots, so 400.
  return {int(std::lround(millimetres::to_dots(width_mm, dpi))),
          int(std::lround(millimetres::to_dots(height_mm, dpi)))};
}
