#include "code39/full_ascii.h"

#include <array>

namespace code39 {

namespace {

// The one table, by character code: what each ASCII character becomes.
constexpr std::array<const char16_t*, 128> table{{
    u"%U", u"$A", u"$B", u"$C", u"$D", u"$E", u"$F", u"$G", // NUL to BEL
    u"$H", u"$I", u"$J", u"$K", u"$L", u"$M", u"$N", u"$O", // BS to SI
    u"$P", u"$Q", u"$R", u"$S", u"$T", u"$U", u"$V", u"$W", // DLE to ETB
    u"$X", u"$Y", u"$Z", u"%A", u"%B", u"%C", u"%D", u"%E", // CAN to US
    u" ",  u"/A", u"/B", u"/C", u"/D", u"/E", u"/F", u"/G", // space to '
    u"/H", u"/I", u"/J", u"/K", u"/L", u"-",  u".",  u"/O", // ( to /
    u"0",  u"1",  u"2",  u"3",  u"4",  u"5",  u"6",  u"7",  //
    u"8",  u"9",  u"/Z", u"%F", u"%G", u"%H", u"%I", u"%J", // 8 to ?
    u"%V", u"A",  u"B",  u"C",  u"D",  u"E",  u"F",  u"G",  // @ to G
    u"H",  u"I",  u"J",  u"K",  u"L",  u"M",  u"N",  u"O",  //
    u"P",  u"Q",  u"R",  u"S",  u"T",  u"U",  u"V",  u"W",  //
    u"X",  u"Y",  u"Z",  u"%K", u"%L", u"%M", u"%N", u"%O", // X to _
    u"%W", u"+A", u"+B", u"+C", u"+D", u"+E", u"+F", u"+G", // ` to g
    u"+H", u"+I", u"+J", u"+K", u"+L", u"+M", u"+N", u"+O", //
    u"+P", u"+Q", u"+R", u"+S", u"+T", u"+U", u"+V", u"+W", //
    u"+X", u"+Y", u"+Z", u"%P", u"%Q", u"%R", u"%S", u"%T", // x to DEL
}};

} // namespace

bool full_ascii_carries(char16_t unit) { return unit < table.size(); }

std::u16string full_ascii_of(char16_t unit) {
  return full_ascii_carries(unit) ? std::u16string(table[unit]) : std::u16string();
}

std::u16string full_ascii_of(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() * 2);
  for (char16_t c : text)
    if (full_ascii_carries(c))
      out += table[c];
  return out;
}

std::size_t full_ascii_length(const std::u16string& text) {
  std::size_t n = 0;
  for (char16_t c : text)
    n += full_ascii_carries(c) ? std::char_traits<char16_t>::length(table[c]) : 1;
  return n;
}

} // namespace code39
