#include "formats/pdf_content.h"

#include <charconv>
#include <cmath>

namespace pdf_content {

namespace {

// Advance widths of Helvetica, one of the fonts every PDF reader has, in
// thousandths of an em, for the 43 data characters: what centring the line
// under the bars needs.
int helvetica_width(char16_t c) {
  if (c >= u'0' && c <= u'9')
    return 556;
  if (c >= u'A' && c <= u'Z') {
    static constexpr short letters[26] = {667, 667, 722, 722, 667, 611, 778, 722, 278,
                                          500, 667, 556, 833, 722, 778, 667, 778, 722,
                                          667, 611, 722, 667, 944, 667, 667, 611};
    return letters[c - u'A'];
  }
  switch (c) {
  case u'-':
    return 333;
  case u'+':
    return 584;
  case u'$':
    return 556;
  case u'%':
    return 889;
  default: // space, "." and "/"
    return 278;
  }
}

} // namespace

void append_int(std::string& out, long long v) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void append_points(std::string& out, int twips) {
  append_int(out, twips / 20);
  if (const int rest = twips % 20) {
    out += '.';
    const int hundredths = rest * 5;
    out += char('0' + hundredths / 10);
    if (hundredths % 10)
      out += char('0' + hundredths % 10);
  }
}

void append_ratio(std::string& out, long long numerator, long long denominator, int decimals) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i)
    scale *= 10;
  const long long scaled = (numerator * scale + denominator / 2) / denominator;
  append_int(out, scaled / scale);
  long long rest = scaled % scale;
  if (rest == 0)
    return;
  out += '.';
  for (long long digit = scale / 10; rest != 0; digit /= 10) {
    out += char('0' + rest / digit);
    rest %= digit;
  }
}

void append_fixed(std::string& out, double v, int decimals) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i)
    scale *= 10;
  long long scaled = std::llround(v * double(scale));
  if (scaled < 0) {
    out += '-';
    scaled = -scaled;
  }
  append_ratio(out, scaled, scale, decimals);
}

// The page's y runs downward, so the text matrix turns the letters upright.
void append_caption(std::string& stream, const caption& line, int stretch_x, int stretch_y) {
  long long width = 0;
  for (char16_t c : line.text)
    width += helvetica_width(c);
  const long long left = line.centre - width * line.size * stretch_x / (2000LL * stretch_y);
  stream += "q\n";
  append_int(stream, line.box.left);
  stream += ' ';
  append_int(stream, line.box.top);
  stream += ' ';
  append_int(stream, line.box.width);
  stream += ' ';
  append_int(stream, line.box.height);
  stream += " re W n\nBT /F1 ";
  append_int(stream, line.size);
  stream += " Tf ";
  append_ratio(stream, stretch_x, stretch_y, 6);
  stream += " 0 0 -1 ";
  append_int(stream, left);
  stream += ' ';
  append_int(stream, line.baseline);
  stream += " Tm (";
  for (char16_t c : line.text) {
    // Data characters are ASCII; a string's delimiters are escaped anyway.
    if (c == u'(' || c == u')' || c == u'\\')
      stream += '\\';
    stream += char(c);
  }
  stream += ") Tj ET\nQ\n";
}

} // namespace pdf_content
