/*
 * Draws texts on a recording surface that keeps the calls it gets, then checks their order,
 * positions and colours. The expected bars come from expand(), which turns a nine-digit pattern
 * into one '1' or '0' for each twip, ready to compare with picture.bits(). The fixture loads the
 * pattern table before each test. Calls pile up from one draw to the next, so a test that draws
 * again empties picture.calls or remembers where the second draw begins.
 */
#include "drawsymbol.h"
#include "patterns.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>
#include <limits>

using code39::black;
using code39::white;

namespace {

class DrawSymbol : public ::testing::Test {
protected:
  void SetUp() override { code39::loadpatterns(); }

  code39::drawoutcome draw(const std::u16string& text) {
    return code39::drawsymbol(picture, text, plainupper);
  }

  // Made with the default width, which shows x up to 5534.
  recordingsurface picture;
};

// The bits of one character and its gap, spelled out from its pattern.
std::string expand(const std::string& pattern) {
  std::string out;
  // Even elements are bars, odd ones spaces. Three wide ones of 40 and six narrow ones of 20 make
  // 240, and the gap brings each character to 260 twips.
  for (std::size_t e = 0; e < pattern.size(); ++e)
    out += std::string(pattern[e] == '1' ? 40 : 20, e % 2 == 0 ? '1' : '0');
  return out + std::string(20, '0');
}

const std::string star = expand("010010100");

} // namespace

TEST_F(DrawSymbol, DrawsOneVerticalLineATwipFromFiftyOnward) {
  ASSERT_TRUE(draw(u"ab1").drawn());
  ASSERT_FALSE(picture.calls.empty());
  EXPECT_TRUE(picture.calls.front().clear);
  const auto lines = picture.lines();
  // Three characters with start and stop: 5 * 260 = 1300. The clear is in calls but not in
  // lines().
  ASSERT_EQ(lines.size(), 1300u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    ASSERT_EQ(l.x1, int(50 + i));
    ASSERT_EQ(l.x2, l.x1);
    ASSERT_EQ(l.y1, 50);
    ASSERT_EQ(l.y2, 550);
    ASSERT_TRUE(l.c == black || l.c == white);
  }
  EXPECT_EQ(picture.bits(),
            star + expand("100001001") + expand("001001001") + expand("100100001") + star);
}

TEST_F(DrawSymbol, WidthFollowsTheLengthOfTheText) {
  const struct {
    std::u16string text;
    std::size_t lines;
    int lastx;
  } cases[] = {
      {u"", 520, 569},
      {u"Codice a barre", 16 * 260, 4209},
      {u"ABCDEFGHIJKLMNOPQRS", 21 * 260, 5509}, // 19 characters: the last that fits
  };
  // The last x is 50 + lines - 1: for 19 characters, 50 + 21 * 260 - 1 = 5509.
  for (const auto& t : cases) {
    picture.calls.clear();
    ASSERT_TRUE(draw(t.text).drawn());
    const auto lines = picture.lines();
    ASSERT_EQ(lines.size(), t.lines);
    EXPECT_EQ(lines.back().x1, t.lastx);
  }
}

TEST_F(DrawSymbol, EmptyTextIsStartAndStopOnly) {
  draw(u"");
  EXPECT_EQ(picture.bits(), star + star);
  // Narrow bar, then a wide space.
  EXPECT_EQ(picture.bits().substr(0, 60), std::string(20, '1') + std::string(40, '0'));
}

TEST_F(DrawSymbol, LowerCaseDrawsLikeUpperCase) {
  draw(u"abc");
  const auto lower = picture.lines();
  picture.calls.clear();
  draw(u"ABC");
  EXPECT_EQ(picture.lines(), lower);
}

TEST_F(DrawSymbol, SecondCallWipesTheFirst) {
  draw(u"A LONGER FIRST TEXT");
  const std::size_t before = picture.calls.size();
  draw(u"B");
  // The second draw has to begin with the clear. The bits after it are gathered by hand, because
  // calls still holds the first symbol.
  ASSERT_TRUE(picture.calls[before].clear);
  std::string second;
  for (std::size_t i = before + 1; i < picture.calls.size(); ++i)
    second += picture.calls[i].c == black ? '1' : '0';
  EXPECT_EQ(second, star + expand("001001001") + star);
}

TEST_F(DrawSymbol, ClipsAtTheRightEdge) {
  // 20 characters: the stop character starts at 5510 and 25 twips of it show.
  draw(u"ABCDEFGHIJKLMNOPQRST");
  const auto lines = picture.lines();
  ASSERT_EQ(lines.size(), 5535u - 50u);
  EXPECT_EQ(lines.back().x1, 5534);
  EXPECT_EQ(picture.bits().substr(5510 - 50), star.substr(0, 25));
}

TEST_F(DrawSymbol, LongTextsShowTheSameAsTheirVisiblePart) {
  // 124 characters and more would carry a 16-bit position past 32767.
  for (std::size_t n : {123u, 124u, 1000u, 1000000u}) {
    recordingsurface longer;
    ASSERT_TRUE(code39::drawsymbol(longer, std::u16string(n, u'A'), plainupper).drawn());
    recordingsurface visible;
    // The start and 20 characters end at 5510, so the 21st is cut at 5535 and the stop lies wholly
    // outside. More of the same letter adds nothing visible.
    code39::drawsymbol(visible, std::u16string(21, u'A'), plainupper);
    EXPECT_EQ(longer.calls, visible.calls) << n << " characters";
  }
}

TEST_F(DrawSymbol, PositionNeverWrapsOnAWideSurface) {
  recordingsurface wide(std::numeric_limits<int>::max());
  code39::drawsymbol(wide, std::u16string(200, u'Z'), plainupper);
  const auto lines = wide.lines();
  // The last line stands at 50 + 52520 - 1 = 52569, well past the signed 16-bit limit of 32767.
  ASSERT_EQ(lines.size(), 202u * 260u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i].x1, int(50 + i));
}

TEST_F(DrawSymbol, RefusesWhatCode39CannotCarry) {
  const struct {
    std::u16string text;
    std::vector<std::pair<std::size_t, char16_t>> refused;
  } cases[] = {
      {u"#", {{1, u'#'}}},
      {u"A_B", {{2, u'_'}}},
      {u"\u00E9", {{1, u'\u00C9'}}}, // upper-cased first
      {u"A*B", {{2, u'*'}}},         // would read as a stop
      {u"a#b%c&", {{2, u'#'}, {6, u'&'}}},
      {u"\xD800", {{1, 0xD800}}},                   // a lone surrogate
      {u"A\U0001F600", {{2, 0xD83D}, {3, 0xDE00}}}, // a surrogate pair
      {u"TAB\tX", {{4, u'\t'}}},
  };
  for (const auto& t : cases) {
    picture.calls.clear();
    const auto outcome = draw(t.text);
    EXPECT_FALSE(outcome.drawn());
    std::vector<std::pair<std::size_t, char16_t>> got;
    // Positions count UTF-16 units from 1, so a surrogate pair after one letter is refused as two
    // entries, 2 and 3.
    for (const auto& r : outcome.refused)
      got.emplace_back(r.position, r.unit);
    EXPECT_EQ(got, t.refused);
    // Cleared, and nothing drawn: no stale or wrong symbol stays.
    ASSERT_EQ(picture.calls.size(), 1u);
    EXPECT_TRUE(picture.calls[0].clear);
  }
}

TEST_F(DrawSymbol, RefusingAMillionCharactersNamesThemAll) {
  const auto outcome = draw(std::u16string(1000000, u'#'));
  EXPECT_EQ(outcome.refused.size(), 1000000u);
  EXPECT_EQ(outcome.refused.back().position, 1000000u);
  EXPECT_EQ(picture.calls.size(), 1u);
}
