/*
 * Measures label lines with Helvetica's widths to choose their size, find a character the font
 * does not show and total the space they take.
 */
#include "model/label_lines.h"

#include "model/helvetica.h"

#include <algorithm>

int line_size(const std::u16string& text, double width) {
  const long long thousandths = helvetica::width(text);
  if (thousandths == 0)
    return line_layout::size;
  // A text of 10000 thousandths in 1500 twips is set at 150; in 1100 it would need 110, under the
  // least, and gives 0.
  const int fits = int(std::min<double>(line_layout::size, width * 1000 / double(thousandths)));
  return fits >= line_layout::least ? fits : 0;
}

double least_width(const std::u16string& text) {
  return double(helvetica::width(text)) * line_layout::least / 1000;
}

char32_t unshown(const std::u16string& text) {
  const auto c =
      std::find_if(text.begin(), text.end(), [](char16_t u) { return !helvetica::shows(u); });
  if (c == text.end())
    return 0;
  // A surrogate pair is joined into one code point; a lone half is returned as it is.
  if (*c >= 0xD800 && *c <= 0xDBFF && c + 1 != text.end() && c[1] >= 0xDC00 && c[1] <= 0xDFFF)
    return 0x10000 + ((char32_t(*c) - 0xD800) << 10) + (char32_t(c[1]) - 0xDC00);
  return *c;
}

double lines_height(std::size_t lines) { return double(lines) * line_layout::pitch; }

double lines_margin(std::size_t lines) { return lines > 0 ? line_layout::margin : 0; }
