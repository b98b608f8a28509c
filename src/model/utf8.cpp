/*
 * Converts between UTF-8 and UTF-16 one code point at a time. The three readers share sequence(),
 * which checks one sequence and gives its length, and append(), which writes the code point as one
 * or two units. They differ in what a length of 0 leads to: decode() stops, names() puts in a
 * replacement character and shown() spells the byte out.
 */
#include "model/utf8.h"

namespace utf8 {

namespace {

// The length of the valid sequence at in[i], or 0 when there is none.
std::size_t sequence(std::string_view in, std::size_t i, char32_t& c, bool surrogates = false) {
  const unsigned char b = static_cast<unsigned char>(in[i]);
  if (b < 0x80) {
    c = b;
    return 1;
  }
  int extra;
  // The smallest code point that needs this length; a lower result is an overlong form, such as E0
  // 80 80 for 0.
  char32_t least;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1, c = b & 0x1F, least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2, c = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3, c = b & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  // The lead byte and its extra bytes must all be there, or the loop would read past the end.
  if (in.size() - i <= std::size_t(extra))
    return 0;
  for (int k = 1; k <= extra; ++k) {
    const unsigned char t = static_cast<unsigned char>(in[i + k]);
    if ((t & 0xC0) != 0x80)
      return 0;
    // Six bits a byte: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    c = (c << 6) | (t & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (!surrogates && c >= 0xD800 && c <= 0xDFFF))
    return 0;
  return std::size_t(extra) + 1;
}

void append(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    // U+1F600 leaves 0xF600, whose upper and lower ten bits give D83D and DE00.
    c -= 0x10000;
    out += char16_t(0xD800 + (c >> 10));
    out += char16_t(0xDC00 + (c & 0x3FF));
  } else {
    out += char16_t(c);
  }
}

} // namespace

bool decode(std::string_view in, std::u16string& out) {
  out.clear();
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    char32_t c;
    const std::size_t n = sequence(in, i, c);
    if (n == 0)
      return false;
    append(out, c);
    i += n;
  }
  return true;
}

std::string encode(std::u16string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    // A surrogate without its partner fails this test and takes the three-byte branch below: D800
    // becomes ED A0 80.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (in[++i] - 0xDC00);
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string names(std::string_view in) {
  std::u16string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    char32_t c;
    const std::size_t n = sequence(in, i, c, true);
    append(out, n ? c : 0xFFFD);
    // After a bad byte only that byte is skipped, so a valid sequence right behind it is still
    // read.
    i += n ? n : 1;
  }
  return out;
}

std::u16string shown(std::string_view bytes) {
  std::u16string out;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c;
    if (const std::size_t n = sequence(bytes, i, c); n > 0) {
      append(out, c);
      i += n;
      continue;
    }
    // Only the byte at i is spelled out: E9 before "t" gives \xE9, and the "t" is then read as
    // itself.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    out += u"\\x";
    out += u"0123456789ABCDEF"[byte >> 4];
    out += u"0123456789ABCDEF"[byte & 0xF];
    ++i;
  }
  return out;
}

} // namespace utf8
