/*
 * Draws symbols on a recording surface and checks the recorded calls line by line. The expected
 * bars are built from patterns spelled out in the tests, so they don't depend on the table under
 * test. Tests that draw through the fixture share one recording, which keeps growing until its
 * calls are cleared, so some clear it between drawings and others use a second surface to compare
 * with. The cases run from plain geometry through clipping and very long texts to characters that
 * are refused.
 */
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>
#include <limits>

using code39::black;
using code39::white;

namespace {

class DrawSymbol : public ::testing::Test {
protected:
  // Runs before each test, so the patterns are loaded whichever test is run alone.
  void SetUp() override { code39::loadpatterns(); }

  code39::draw_outcome draw(const std::u16string& text) {
    return code39::drawsymbol(picture, text, plain_upper);
  }

  recording_surface picture;
};

// The bits of one character and its gap, spelled out from its pattern.
std::string expand(const std::string& pattern) {
  // Elements alternate from a bar, so even places are black and odd ones white; a '1' is wide (40
  // lines) and a '0' narrow (20). Three wide and six narrow elements give 240 lines, and the gap
  // of 20 brings a character to 260.
  std::string out;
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
  // Five characters, start and stop included, at 260 lines each.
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

TEST_F(DrawSymbol, WidthFollowsTheLengthOfTheTextUpToTheRightEdge) {
  // A text of n characters takes (n + 2) x 260 lines, and the last stands at 50 + lines - 1. For
  // 14 characters that is 4160 lines ending at 4209. Twenty would need 5720, but the surface ends
  // after 5534, which leaves 5485.
  const struct {
    const char* row;
    std::u16string text;
    std::size_t lines;
    int lastx;
  } cases[] = {
      {"empty: start and stop only", u"", 520, 569},
      {"the initial text", u"Codice a barre", 16 * 260, 4209},
      {"19 characters: the last that fits", u"ABCDEFGHIJKLMNOPQRS", 21 * 260, 5509},
      // The stop character starts at 5510 and its first 25 twips show.
      {"20 characters: clipped", u"ABCDEFGHIJKLMNOPQRST", 5535 - 50, 5534},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    // Drops the calls of the row before, so the counts are this row's own.
    picture.calls.clear();
    ASSERT_TRUE(draw(t.text).drawn());
    const auto lines = picture.lines();
    ASSERT_EQ(lines.size(), t.lines);
    EXPECT_EQ(lines.back().x1, t.lastx);
  }
  // The picture still holds the last row, the clipped one. Of the stop character it shows the
  // first bar, 20 lines, and 5 lines of the space after it.
  EXPECT_EQ(picture.bits().substr(5510 - 50), star.substr(0, 25));
}

// ISO/IEC 16388, Figure 1: "*1A*" as modules, narrow 1 and wide 2, written
// out independently of our table, so that a width a decoder would tolerate
// is still caught.
TEST_F(DrawSymbol, MatchesTheStandardsFigureOne) {
  const std::string figure1 = "100101101101011010010101101101010010110100101101101";
  ASSERT_TRUE(draw(u"1A").drawn());
  const std::string bits = picture.bits();
  std::string modules;
  // Cuts the lines into modules of one narrow width and requires each to be of a single colour. A
  // wide element gives two equal modules, so an edge off by even one twip fails.
  for (std::size_t i = 0; i < bits.size(); i += code39::narrow_width) {
    const std::string module = bits.substr(i, code39::narrow_width);
    ASSERT_EQ(module.find_first_not_of(module[0]), std::string::npos) << "module " << i / 20;
    modules += module[0];
  }
  // Ours ends with the gap after the stop character.
  EXPECT_EQ(modules, figure1 + "0");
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
  // The surface keeps the calls of both drawings, so this index is where the second begins: first
  // its clear, then its lines.
  const std::size_t before = picture.calls.size();
  draw(u"B");
  ASSERT_TRUE(picture.calls[before].clear);
  std::string second;
  for (std::size_t i = before + 1; i < picture.calls.size(); ++i)
    second += picture.calls[i].c == black ? '1' : '0';
  EXPECT_EQ(second, star + expand("001001001") + star);
}

TEST_F(DrawSymbol, LongTextsShowTheSameAsTheirVisiblePart) {
  // 124 characters and more would carry a 16-bit position past 32767.
  for (std::size_t n : {123u, 124u, 1000u, 1000000u}) {
    recording_surface longer;
    ASSERT_TRUE(code39::drawsymbol(longer, std::u16string(n, u'A'), plain_upper).drawn());
    recording_surface visible;
    // Twenty-one is the shortest text whose visible part is all A: with the start, the characters
    // reach past the right edge, while with 20 the stop would begin to show.
    code39::drawsymbol(visible, std::u16string(21, u'A'), plain_upper);
    EXPECT_EQ(longer.calls, visible.calls) << n << " characters";
  }
}

TEST_F(DrawSymbol, PositionNeverWrapsOnAWideSurface) {
  recording_surface wide(std::numeric_limits<int>::max());
  code39::drawsymbol(wide, std::u16string(200, u'Z'), plain_upper);
  const auto lines = wide.lines();
  // Nothing is clipped at this width, so the last of the 52520 lines stands at 52569, well past
  // 32767.
  ASSERT_EQ(lines.size(), 202u * 260u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i].x1, int(50 + i));
}

namespace {

// Upper-casings of other locales: German ß becomes SS, Turkish i a dotted İ.

} // namespace

TEST_F(DrawSymbol, RefusesWhatCode39CannotCarryNamingTypedCharacters) {
  // A local copy of what is compared. The position counts characters from 1 in the text as typed,
  // and upper is what the typed character became.
  struct refusal {
    std::size_t position;
    std::u16string typed, upper;
    bool operator==(const refusal&) const = default;
  };
  const struct {
    const char* row;
    std::u16string text;
    code39::upper_caser upper;
    std::vector<refusal> refused;
  } cases[] = {
      {"a sign", u"#", plain_upper, {{1, u"#", u"#"}}},
      {"underscore inside", u"A_B", plain_upper, {{2, u"_", u"_"}}},
      {"accented, upper-cased first", u"\u00E9", plain_upper, {{1, u"\u00E9", u"\u00C9"}}},
      {"a star would read as a stop", u"A*B", plain_upper, {{2, u"*", u"*"}}},
      {"two of them", u"a#b%c&", plain_upper, {{2, u"#", u"#"}, {6, u"&", u"&"}}},
      {"a lone surrogate", u"\xD800", plain_upper, {{1, u"\xD800", u"\xD800"}}},
      {"a surrogate pair is one character",
       u"A\U0001F600B",
       plain_upper,
       {{2, u"\U0001F600", u"\U0001F600"}}},
      {"a tab", u"TAB\tX", plain_upper, {{4, u"\t", u"\t"}}},
      // Upper-casing lengthens the text before the refused character.
      {"after a sharp s", u"stra\u00DFe!", german_upper, {{7, u"!", u"!"}}},
      {"a letter its upper-casing stops", u"istanbul", turkish_upper, {{1, u"i", u"\u0130"}}},
      {"a combining mark", u"e\u0301", plain_upper, {{2, u"\u0301", u"\u0301"}}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    // Needed for the count below, which expects this row's clear to be the one call recorded.
    picture.calls.clear();
    const auto outcome = code39::drawsymbol(picture, t.text, t.upper);
    EXPECT_FALSE(outcome.drawn());
    std::vector<refusal> got;
    for (const auto& r : outcome.refused)
      got.push_back({r.position, r.typed, r.upper});
    EXPECT_EQ(got, t.refused);
    // Cleared, and nothing drawn: no stale or wrong symbol stays.
    ASSERT_EQ(picture.calls.size(), 1u);
    EXPECT_TRUE(picture.calls[0].clear);
  }
}

// Compares all the calls with those for STRASSE typed out, so the two S count as ordinary
// characters in both width and position.
TEST_F(DrawSymbol, UpperCasingThatLengthensTheTextStillDraws) {
  ASSERT_TRUE(code39::drawsymbol(picture, u"stra\u00DFe", german_upper).drawn());
  recording_surface plain;
  code39::drawsymbol(plain, u"STRASSE", plain_upper);
  EXPECT_EQ(picture.calls, plain.calls);
}

// The list of refused characters has no cap, and since positions start at 1 the last equals the
// length. The surface still gets a single call, the clear.
TEST_F(DrawSymbol, RefusingAMillionCharactersNamesThemAll) {
  const auto outcome = draw(std::u16string(1000000, u'#'));
  EXPECT_EQ(outcome.refused.size(), 1000000u);
  EXPECT_EQ(outcome.refused.back().position, 1000000u);
  EXPECT_EQ(picture.calls.size(), 1u);
}
