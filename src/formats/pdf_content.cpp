#include "formats/pdf_content.h"

#include <charconv>
#include <cmath>

namespace pdf_content {

namespace {

// Advance widths of Helvetica, one of the fonts every PDF reader has, in
// thousandths of an em, for printable ASCII in WinAnsiEncoding, from space
// to "~": what centring the line under the bars needs. Data characters are
// among them, and a Full ASCII text's too.
int helvetica_width(char16_t c) {
  static constexpr short widths[95] = {
      278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, // space-/
      556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, // 0-?
      1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // @-O
      667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, // P-_
      333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, // `-o
      556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,      // p-~
  };
  return c >= 0x20 && c <= 0x7E ? widths[c - 0x20] : 278;
}

} // namespace

void append_int(std::string& out, long long v) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void append_fine(std::string& out, long long v) {
  if (v < 0) {
    out += '-';
    v = -v;
  }
  append_int(out, v / 1000);
  if (long long rest = v % 1000) {
    out += '.';
    for (long long unit = 100; rest; unit /= 10) {
      out += char('0' + rest / unit);
      rest %= unit;
    }
  }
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
