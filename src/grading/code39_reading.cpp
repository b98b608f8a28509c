/*
 * Classifies printed element widths as Code 39 characters by sorting them and splitting at a
 * threshold. Each character gets its threshold from its own nine widths, so scale may drift along
 * a symbol. read_symbol steps through the widths ten at a time, nine elements and a gap, and stops
 * at the first character it cannot accept.
 */
#include "grading/code39_reading.h"

#include "code39/patterns.h"

#include <algorithm>
#include <array>

namespace {

constexpr int start_stop = code39::pattern_count - 1;

} // namespace

character_reading read_character(const double* widths) {
  std::array<double, 9> sorted;
  std::copy(widths, widths + 9, sorted.begin());
  std::sort(sorted.begin(), sorted.end());
  character_reading out;
  double narrow = 0, wide = 0;
  for (int k = 0; k < 6; ++k)
    narrow += sorted[k];
  for (int k = 6; k < 9; ++k)
    wide += sorted[k];
  narrow /= 6;
  wide /= 3;
  out.narrow = narrow;
  out.wide = wide;
  // Nine elements of one width carry nothing: noise, not a character.
  if (narrow <= 0 || wide < 1.25 * narrow)
    return out;
  const double threshold = (narrow + wide) / 2;
  std::u16string pattern(9, u'0');
  double widest_narrow = 0, narrowest_wide = wide * 10;
  int wides = 0;
  for (int k = 0; k < 9; ++k) {
    if (widths[k] > threshold) {
      pattern[k] = u'1';
      ++wides;
      narrowest_wide = std::min(narrowest_wide, widths[k]);
    } else {
      widest_narrow = std::max(widest_narrow, widths[k]);
    }
  }
  // The check on wide above keeps the divisor positive. Five narrows of 1, one of 1.6 and three
  // wides of 3.1 give means 1.1 and 3.1, threshold 2.1, and min(0.5, 1) / 1 = 0.5.
  out.decodability =
      std::min(threshold - widest_narrow, narrowest_wide - threshold) / (threshold - narrow);
  if (wides != 3)
    return out;
  for (int v = 0; v < code39::pattern_count; ++v)
    if (code39::patterns[v] == pattern)
      out.value = v;
  return out;
}

symbol_reading read_symbol(const std::vector<double>& widths) {
  symbol_reading out;
  // Two characters need 19 widths; this minimum also keeps characters - 1 from being zero below.
  if (widths.size() < 19 || (widths.size() + 1) % 10 != 0)
    return out;
  const std::size_t characters = (widths.size() + 1) / 10;
  double narrow = 0, wide = 0, gaps = 0, least = 1;
  for (std::size_t c = 0; c < characters; ++c) {
    const character_reading one = read_character(widths.data() + 10 * c);
    const bool end = c == 0 || c + 1 == characters;
    // Start/stop must stand at both ends and nowhere between. On failure decoded stays false, but
    // data may hold characters already read.
    if (one.value < 0 || (one.value == start_stop) != end)
      return out;
    if (!end)
      out.data += code39::table_character(one.value);
    least = std::min(least, one.decodability);
    narrow += one.narrow;
    wide += one.wide;
    if (c + 1 < characters)
      gaps += widths[10 * c + 9];
  }
  out.decoded = true;
  out.decodability = least;
  out.narrow = narrow / static_cast<double>(characters);
  out.wide = wide / static_cast<double>(characters);
  out.gap = gaps / static_cast<double>(characters - 1);
  return out;
}
