#pragma once

#include <string>

// Upper-casings of the locales the tests play: a plain one (ASCII letters and
// a few Latin-1 ones), German (ß becomes SS, longer than typed) and Turkish
// (i becomes a dotted İ, which Code 39 cannot carry).
inline std::u16string plain_upper(const std::u16string& s) {
  std::u16string out = s;
  for (char16_t& c : out)
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
      c = static_cast<char16_t>(c - 0x20);
  return out;
}

inline std::u16string german_upper(const std::u16string& s) {
  std::u16string out;
  for (char16_t c : plain_upper(s))
    out += c == u'\u00DF' ? std::u16string(u"SS") : std::u16string(1, c);
  return out;
}

inline std::u16string turkish_upper(const std::u16string& s) {
  std::u16string out = plain_upper(s);
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == u'i')
      out[i] = u'\u0130';
  return out;
}

// A text of ASCII as a std::string, for messages of failed checks; '?'
// stands for anything else.
inline std::string ascii_of(const std::u16string& s) {
  std::string out;
  for (char16_t c : s)
    out += c < 0x80 ? char(c) : '?';
  return out;
}
