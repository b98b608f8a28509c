/*
 * Reads the ratio and the reduction from text and draws a symbol with the chosen options. Both
 * readers use fixed_point, which works in whole units so that decimals compare exactly, and then
 * accept only what symbol_geometry allows. draw_with_options draws the bars first and adds the run
 * and the caption only when the text was drawn.
 */
#include "model/symbol_options.h"

#include "model/caption.h"

#include <algorithm>

namespace {

// Digits with at most one decimal separator ("." or ","), as a number of
// units of 10^-decimals; nothing when there are more decimals than that.
std::optional<int> fixed_point(const std::u16string& text, int decimals) {
  // Six characters at most keep the result far within an int: 999999 × 100 at two decimals.
  if (text.empty() || text.size() > 6)
    return std::nullopt;
  // places is -1 until a separator is seen and then counts the digits after it, so a second
  // separator finds it at 0 or more and is refused.
  int whole = 0, fraction = 0, places = -1;
  bool digits = false;
  for (char16_t c : text) {
    if (c == u'.' || c == u',') {
      if (places >= 0)
        return std::nullopt;
      places = 0;
    } else if (c >= u'0' && c <= u'9') {
      digits = true;
      if (places < 0) {
        whole = whole * 10 + (c - u'0');
      } else {
        // Trailing zeros past the decimals say nothing more ("0.050").
        if (++places > decimals) {
          if (c != u'0')
            return std::nullopt;
          continue;
        }
        fraction = fraction * 10 + (c - u'0');
      }
    } else {
      return std::nullopt;
    }
  }
  // Refuses a separator on its own, while "2." and ".5" pass.
  if (!digits)
    return std::nullopt;
  // With two decimals, "2.5" has a fraction of 5 after one place; it is padded to 50, and 2 × 100
  // + 50 gives 250.
  for (int p = std::max(places, 0); p < decimals; ++p)
    fraction *= 10;
  int scale = 1;
  for (int p = 0; p < decimals; ++p)
    scale *= 10;
  return whole * scale + fraction;
}

} // namespace

std::optional<int> ratio_from_text(const std::u16string& text) {
  const std::optional<int> tenths = fixed_point(text, 1);
  if (tenths && std::find(std::begin(symbol_geometry::ratios), std::end(symbol_geometry::ratios),
                          *tenths) != std::end(symbol_geometry::ratios))
    return tenths;
  return std::nullopt;
}

std::optional<int> reduction_from_text(const std::u16string& text) {
  const std::optional<int> hundredths = fixed_point(text, 2);
  if (hundredths && *hundredths >= 0 && *hundredths <= symbol_geometry::max_reduction)
    return hundredths;
  return std::nullopt;
}

code39::draw_outcome draw_with_options(kept_drawing& picture, const std::u16string& text,
                                       const code39::upper_caser& toupper,
                                       const symbol_options& options) {
  code39::draw_options core;
  core.check_character = options.check_character;
  core.full_ascii = options.full_ascii;
  core.wide = symbol_geometry::wide_twips(options.ratio_tenths);
  code39::draw_outcome outcome = code39::drawsymbol(picture, text, toupper, core);
  if (!outcome.drawn())
    return outcome;
  // Set after drawing because the run is built from the encoded text drawsymbol returns, and with
  // the same wide width, so that it matches the bars.
  picture.set_run(run_of(outcome.encoded, code39::left_edge, code39::top_edge, code39::bottom_edge,
                         core.wide, options.reduction, picture.scale_width()));
  // An empty read text gets no line even when the options ask for one.
  if (options.caption && !outcome.read.empty())
    picture.set_caption(
        caption_under(outcome.read, code39::left_edge, code39::bottom_edge, outcome.bars_width));
  return outcome;
}
