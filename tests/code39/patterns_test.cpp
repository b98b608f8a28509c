/*
 * Checks the table of 44 bar patterns and the lookup from a character to its index. One entry is
 * copied during start-up and compared later; the other table tests call loadpatterns() themselves,
 * and one of them calls it again to see that nothing changes. The lookup test makes no such call.
 */
#include "code39/patterns.h"

#include <gtest/gtest.h>
#include <set>

using code39::charindex;
using code39::patterns;

namespace {

// Read while the program starts, before any test calls loadpatterns(): the
// table is full from the start, whatever the order of calls.
const std::u16string seen_at_start(code39::patterns[43]);

} // namespace

TEST(PatternTable, FullBeforeAnyCall) { EXPECT_EQ(seen_at_start, u"010010100"); }

TEST(PatternTable, EveryEntryIsNineDigitsWithThreeWideAndAllDiffer) {
  code39::loadpatterns();
  std::set<std::u16string> seen;
  for (int k = 0; k < code39::pattern_count; ++k) {
    const std::u16string p(patterns[k]);
    ASSERT_EQ(p.size(), 9u) << "entry " << k;
    EXPECT_EQ(p.find_first_not_of(u"01"), std::u16string::npos) << "entry " << k;
    EXPECT_EQ(std::count(p.begin(), p.end(), u'1'), 3) << "entry " << k;
    seen.insert(p);
  }
  // The set keeps one copy of equal patterns, so a size of 44 shows that no two entries are the
  // same.
  EXPECT_EQ(seen.size(), 44u);
}

TEST(PatternTable, FixedEntries) {
  code39::loadpatterns();
  EXPECT_EQ(patterns[0], u"000110100");
  EXPECT_EQ(patterns[1], u"100100001");
  EXPECT_EQ(patterns[10], u"100001001");
  EXPECT_EQ(patterns[39], u"010101000");
  EXPECT_EQ(patterns[43], u"010010100");
}

TEST(PatternTable, LoadingLeavesItAsItIs) {
  const auto first = patterns;
  code39::loadpatterns();
  code39::loadpatterns();
  EXPECT_EQ(patterns, first);
}

// 0 is both the value of the digit 0 and the answer for a string not found. "AB" gives 0, not the
// 10 of its first letter.
TEST(CharIndex, MapsCharactersToTheirCode39Value) {
  const struct {
    std::u16string c;
    int index;
  } cases[] = {
      {u"0", 0},
      {u"9", 9},
      {u"A", 10},
      {u"Z", 35},
      {u"-", 36},
      {u".", 37},
      {u" ", 38},
      {u"$", 39},
      {u"/", 40},
      {u"+", 41},
      {u"%", 42},
      {u"*", 43},
      // Not in the table: the documented fallback to 0.
      {u"a", 0},
      {u"#", 0},
      {u"\u00E9", 0},
      {u"", 0},
      {u"AB", 0},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::string(t.c.begin(), t.c.end()));
    EXPECT_EQ(charindex(t.c), t.index) << "for U+" << std::hex << (t.c.empty() ? 0 : int(t.c[0]));
  }
}
