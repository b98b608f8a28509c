/*
 * Appends numbers and captions to a caller's string as PDF operands. Fractions are made digit by
 * digit from scaled integers, so no exponent or locale's decimal comma can appear; append_fixed
 * rounds its double to an integer first and leaves the digits to append_ratio.
 */
#include "formats/pdf_content.h"

#include "model/helvetica.h"

#include <charconv>
#include <cmath>

namespace pdf_content {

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
  // 1250 gives "1.25": the loop stops when nothing remains, which also drops trailing zeros.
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
    // A twip is five hundredths of a point, so two decimals are exact: 21 twips give "1.05", 30
    // give "1.5".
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
  // Adding half the denominator rounds to nearest for values not below zero: 2 / 3 to 2 places is
  // 201 / 3 = 67, "0.67".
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
  // Rounded before the sign is tested, so -0.001 to 2 places is "0", not "-0".
  long long scaled = std::llround(v * double(scale));
  if (scaled < 0) {
    out += '-';
    scaled = -scaled;
  }
  append_ratio(out, scaled, scale, decimals);
}

// The page's y runs downward, so the text matrix turns the letters upright.
void append_caption(std::string& stream, const caption& line, int stretch_x, int stretch_y) {
  const long long width = helvetica::width(line.text);
  // Width counts thousandths of the em, and half of it goes left of the centre, hence 2000.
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
    // WinAnsiEncoding holds Latin-1 at its own codes: those above ASCII go
    // as octal escapes, a string's delimiters escaped too.
    if (c == u'(' || c == u')' || c == u'\\')
      stream += '\\';
    if (c < 0x80) {
      stream += char(c);
    } else {
      // Three octal digits: 0xE9 becomes \351. What the font cannot show becomes a question mark.
      const unsigned b = helvetica::shows(c) ? unsigned(c) : unsigned(u'?');
      stream += '\\';
      stream += char('0' + (b >> 6));
      stream += char('0' + ((b >> 3) & 7));
      stream += char('0' + (b & 7));
    }
  }
  stream += ") Tj ET\nQ\n";
}

} // namespace pdf_content
