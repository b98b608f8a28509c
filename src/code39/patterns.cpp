/*
 * Holds the Code 39 symbol table and answers lookups in it both ways. The pattern views and the
 * data-character flags are built from it at compile time, so an edit to the table reaches both. An
 * entry's position is its character value, so reordering entries would change check characters
 * too.
 */
#include "code39/patterns.h"

namespace code39 {

namespace {

struct entry {
  char16_t character;
  const char16_t* pattern;
};

// The one table: character and pattern by Code 39 character value.
constexpr std::array<entry, pattern_count> table{{
    {u'0', u"000110100"}, {u'1', u"100100001"}, {u'2', u"001100001"}, {u'3', u"101100000"},
    {u'4', u"000110001"}, {u'5', u"100110000"}, {u'6', u"001110000"}, {u'7', u"000100101"},
    {u'8', u"100100100"}, {u'9', u"001100100"}, {u'A', u"100001001"}, {u'B', u"001001001"},
    {u'C', u"101001000"}, {u'D', u"000011001"}, {u'E', u"100011000"}, {u'F', u"001011000"},
    {u'G', u"000001101"}, {u'H', u"100001100"}, {u'I', u"001001100"}, {u'J', u"000011100"},
    {u'K', u"100000011"}, {u'L', u"001000011"}, {u'M', u"101000010"}, {u'N', u"000010011"},
    {u'O', u"100010010"}, {u'P', u"001010010"}, {u'Q', u"000000111"}, {u'R', u"100000110"},
    {u'S', u"001000110"}, {u'T', u"000010110"}, {u'U', u"110000001"}, {u'V', u"011000001"},
    {u'W', u"111000000"}, {u'X', u"010010001"}, {u'Y', u"110010000"}, {u'Z', u"011010000"},
    {u'-', u"010000101"}, {u'.', u"110000100"}, {u' ', u"011000100"}, {u'$', u"010101000"},
    {u'/', u"010100010"}, {u'+', u"010001010"}, {u'%', u"000101010"}, {u'*', u"010010100"},
}};

// Start/stop sits last, at 43, so a loop ending before it covers just the data characters.
constexpr int start_stop = pattern_count - 1;

// Which ASCII code units are data characters, built from the table above.
constexpr std::array<bool, 128> data_characters = [] {
  std::array<bool, 128> is{};
  for (int k = 0; k < start_stop; ++k)
    is[table[k].character] = true;
  return is;
}();

} // namespace

// The views point into string literals, so they stay valid after the building function returns.
constinit const std::array<std::u16string_view, pattern_count> patterns = [] {
  std::array<std::u16string_view, pattern_count> p{};
  for (int k = 0; k < pattern_count; ++k)
    p[k] = table[k].pattern;
  return p;
}();

void loadpatterns() {}

// A miss gives the same 0 as the character "0"; a caller that must tell them apart asks
// carriable() first.
std::int16_t charindex(const std::u16string& c) {
  for (int k = 0; k < pattern_count; ++k)
    if (c.size() == 1 && c[0] == table[k].character)
      return static_cast<std::int16_t>(k);
  return 0;
}

char16_t table_character(int index) { return table[index].character; }

// The size test comes first because units past 127 have no flag to read.
bool carriable(char16_t unit) { return unit < data_characters.size() && data_characters[unit]; }

} // namespace code39
