/*
 * Builds the symbol as a list of narrow and wide flags and measures it in dots or in thousandths
 * of a twip. Bar or space is told by the index alone: a character's nine elements and its gap make
 * ten, so each character starts on an even place, a bar.
 */
#include "model/symbol_run.h"

#include "code39/drawsymbol.h"
#include "code39/patterns.h"

#include <cmath>

symbol_run run_of(const std::u16string& encoded, int left, int top, int bottom, int wide_twips,
                  int reduction, long long limit) {
  symbol_run run{left, top, bottom, wide_twips, reduction, {}};
  // Start, data and stop, without copying a text that may be long: only
  // the characters left of the limit are looked at.
  long long x = left;
  for (std::size_t p = 0; p < encoded.size() + 2 && x < limit; ++p) {
    const char16_t c = p == 0 || p == encoded.size() + 1 ? u'*' : encoded[p - 1];
    const std::u16string_view pattern = code39::patterns[code39::charindex(std::u16string(1, c))];
    for (char16_t e : pattern) {
      if (x >= limit)
        break;
      run.wide.push_back(e == u'1');
      x += e == u'1' ? wide_twips : code39::narrow_width;
    }
    // The gap obeys the limit as well, so a cut run may end on a bar or a space.
    if (x < limit)
      run.wide.push_back(false);
    x += code39::narrow_width;
  }
  return run;
}

symbol_run moved(symbol_run run, int dx, int dy) {
  run.left += dx;
  run.top += dy;
  run.bottom += dy;
  return run;
}

int bars_dots(const symbol_run& run, int narrow, int wide) {
  // An even count ends in a space, which is left out: 20 elements, start and stop alone, measure
  // 19.
  const std::size_t elements = run.wide.size() - (run.wide.size() % 2 == 0 ? 1 : 0);
  int dots = 0;
  for (std::size_t i = 0; i < elements; ++i)
    dots += run.wide[i] ? wide : narrow;
  return dots;
}

long long reduction_side(int reduction) {
  // A hundredth of a millimetre is 1440 / 2540 twips; half of it each side.
  return std::llround(reduction * 1440000.0 / 2540.0 / 2.0);
}

std::vector<fine_bar> fine_bars(const symbol_run& run) {
  std::vector<fine_bar> out;
  const long long side = reduction_side(run.reduction);
  long long x = run.left;
  for (std::size_t i = 0; i < run.wide.size(); ++i) {
    const long long w = run.wide[i] ? run.wide_twips : code39::narrow_width;
    // With reduction 10 a side is 2835, so a narrow bar goes from 20000 to 14330 thousandths. x
    // still advances by the full width, which keeps later bars in place.
    if (i % 2 == 0)
      out.push_back({x * 1000 + side, w * 1000 - 2 * side, run.top, run.bottom});
    x += w;
  }
  return out;
}
