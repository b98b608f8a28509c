// Full ASCII against an independent oracle: Debian's zint draws the same
// text as Full ASCII Code 39 ("zint -b 9 --dump"), one bit a module, narrow
// 1 and wide 11, a gap of 1 between characters.
#include "code39/drawsymbol.h"
#include "code39/full_ascii.h"
#include "code39/patterns.h"
#include "support/recording_surface.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// The text as zint's --esc escapes it: every character as \xNN, so that
// NUL, the shell's own characters and the escape's backslash go through.
std::string escaped(const std::u16string& text) {
  std::string out;
  // Room for the longest case: \xFFFF and the terminator take 7 bytes.
  char buf[8];
  for (char16_t c : text) {
    std::snprintf(buf, sizeof buf, "\\x%02X", unsigned(c));
    out += buf;
  }
  return out;
}

// zint's modules for the text, as '1' and '0', start to stop; empty when
// zint refuses or cannot be run.
std::string zint_modules(const std::u16string& text, bool check) {
  // The escaped text holds only backslashes, "x" and hex digits, so no character of it can close
  // the single quotes.
  const std::string command = std::string("zint -b 9 --esc --dump ") + (check ? "--vers=1 " : "") +
                              "-d '" + escaped(text) + "' 2>/dev/null";
  // pclose runs on every way out, but not on a null pipe. When zint is not installed the shell
  // still starts, so popen succeeds and the output is just empty.
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe)
    return {};
  std::string out;
  for (int c; (c = std::fgetc(pipe.get())) != EOF;) {
    // Spaces and line breaks in the dump give -1 and are skipped. "B" gives 11, which goes out
    // high bit first as 1011.
    const int nibble = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (nibble < 0)
      continue;
    for (int bit = 3; bit >= 0; --bit)
      out += (nibble >> bit & 1) ? '1' : '0';
  }
  return out;
}

// Ours as modules of 20 twips, without the gap after the stop character.
std::string our_modules(const std::u16string& text, bool check, code39::draw_outcome* outcome) {
  recording_surface picture(std::numeric_limits<int>::max());
  code39::draw_options options;
  options.full_ascii = true;
  options.check_character = check;
  // Full ASCII carries lower case as pairs, so the upper-casing function must not be called at
  // all; a call fails the test.
  const auto never = [](const std::u16string&) -> std::u16string {
    ADD_FAILURE() << "Full ASCII upper-cased the text";
    return {};
  };
  *outcome = code39::drawsymbol(picture, text, never, options);
  const std::string bits = picture.bits();
  std::string modules;
  // There is one bit per twip, so taking each twentieth gives one bit per module.
  for (std::size_t i = 0; i < bits.size(); i += code39::narrow_width)
    modules += bits[i];
  // Refused text leaves no modules: the size minus 1 then wraps to the largest value, and substr
  // returns the empty string.
  return modules.substr(0, modules.size() - 1);
}

// A failed ASSERT leaves only this helper, so a caller's loop goes on with its next text.
void expect_as_zint(const std::u16string& text, bool check = false) {
  code39::draw_outcome outcome;
  const std::string ours = our_modules(text, check, &outcome);
  ASSERT_TRUE(outcome.drawn());
  const std::string theirs = zint_modules(text, check);
  ASSERT_FALSE(theirs.empty()) << "zint did not draw it";
  // zint pads its last byte with zeros.
  ASSERT_GE(theirs.size(), ours.size());
  // One lower-case letter is four characters with both "*": 4 x 13 - 1 = 51 modules. Seven bytes
  // hold 56, leaving 5 spare.
  ASSERT_LT(theirs.size() - ours.size(), 8u);
  EXPECT_EQ(theirs.substr(ours.size()).find('1'), std::string::npos);
  EXPECT_EQ(ours, theirs.substr(0, ours.size())) << "encoded as " << ascii_of(outcome.encoded);
}

} // namespace

TEST(FullAscii, EveryPairFamilyDrawsAsZintDrawsIt) {
  code39::loadpatterns();
  const struct {
    const char* row;
    // A string built from a literal ends at its first NUL, which is why the NUL row uses the count
    // and character form.
    std::u16string text;
    std::u16string encoded;
  } cases[] = {
      {"lower case, +", u"abcxyz", u"+A+B+C+X+Y+Z"},
      {"controls, $", u"\x01\x02\x09\x0A\x0D\x1A", u"$A$B$I$J$M$Z"},
      {"controls and signs, %", u"\x1B\x1F;?[_`{~", u"%A%E%F%J%K%O%W%P%S"},
      {"signs, /", u"!\"#&'*,/:", u"/A/B/C/F/G/J/L/O/Z"},
      {"NUL", std::u16string(1, u'\0'), u"%U"},
      {"DEL", u"\x7F", u"%T"},
      {"@", u"@", u"%V"},
      {"the data characters stand for themselves", u"AZ09 -.", u"AZ09 -."},
      {"Code 39's own signs become pairs", u"$%+/", u"/D/E/K/O"},
      {"a mixed text", u"Lotto-7a #x", u"L+O+T+T+O-7+A /C+X"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    code39::draw_outcome outcome;
    // Called for its outcome alone; the modules are compared further down.
    our_modules(t.text, false, &outcome);
    EXPECT_EQ(ascii_of(outcome.encoded), ascii_of(t.encoded));
    EXPECT_TRUE(outcome.read == t.text) << "read back as typed";
    EXPECT_TRUE(outcome.full_ascii);
    expect_as_zint(t.text);
  }
}

TEST(FullAscii, EveryAsciiCharacterAloneDrawsAsZintDrawsIt) {
  code39::loadpatterns();
  for (char16_t c = 0; c < 128; ++c) {
    SCOPED_TRACE(int(c));
    expect_as_zint(std::u16string(1, c));
  }
  // U+0080 is the first character without an encoding, and an empty result is how that shows.
  EXPECT_TRUE(code39::full_ascii_of(u'\u0080').empty());
}

TEST(FullAscii, CheckCharacterIsOverThePairsAsReadersVerifyIt) {
  code39::loadpatterns();
  // "+A": 41 + 10 = 51, 51 mod 43 = 8.
  code39::draw_outcome outcome;
  our_modules(u"a", true, &outcome);
  EXPECT_EQ(ascii_of(outcome.encoded), "+A8");
  // The check is read back as one more character after the text, here the "8" that stands for the
  // value 8.
  EXPECT_EQ(ascii_of(outcome.read), "a8");
  for (const std::u16string& text :
       {std::u16string(u"a"), std::u16string(u"Lotto-7a #x"), std::u16string(u"\x7F\x01z")}) {
    SCOPED_TRACE(ascii_of(text));
    expect_as_zint(text, true);
  }
}

TEST(FullAscii, RefusesOnlyWhatIsPastAsciiNamedAsTypedAtTypedPositions) {
  code39::loadpatterns();
  struct refusal {
    std::size_t position;
    // A string, not one char16_t, because an emoji takes two units.
    std::u16string typed;
    // Lets the two vectors be compared whole, so order and count of the refusals matter too.
    bool operator==(const refusal&) const = default;
  };
  const struct {
    const char* row;
    // Positions start at 1 and count characters, not code units: the letter after "a", an emoji
    // and "b" is at 4, where units would make it 5.
    std::u16string text;
    std::vector<refusal> refused;
  } cases[] = {
      {"an accented letter", u"caff\u00E8", {{5, u"\u00E8"}}},
      {"sharp s, not upper-cased to SS", u"stra\u00DFe", {{5, u"\u00DF"}}},
      {"an emoji is one character", u"a\U0001F600b\u00E9", {{2, u"\U0001F600"}, {4, u"\u00E9"}}},
      {"a lone surrogate", u"x\xDC00", {{2, u"\xDC00"}}},
      {"the first past ASCII", u"\u0080", {{1, u"\u0080"}}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    recording_surface picture;
    code39::draw_options options;
    options.full_ascii = true;
    const auto outcome = code39::drawsymbol(picture, t.text, plain_upper, options);
    EXPECT_FALSE(outcome.drawn());
    EXPECT_TRUE(outcome.full_ascii);
    std::vector<refusal> got;
    for (const auto& r : outcome.refused) {
      got.push_back({r.position, r.typed});
      EXPECT_TRUE(r.upper == r.typed) << "nothing is upper-cased";
    }
    EXPECT_EQ(got, t.refused);
    // A refusal makes a single call, the clear, so no earlier symbol stays and no part of a new
    // one is drawn.
    ASSERT_EQ(picture.calls.size(), 1u);
    EXPECT_TRUE(picture.calls[0].clear);
  }
  // What plain Code 39 refuses, Full ASCII carries.
  recording_surface picture;
  code39::draw_options options;
  options.full_ascii = true;
  // Here "*" goes out as /J, the tab as $I, "a" as +A and "_" as %O.
  EXPECT_TRUE(code39::drawsymbol(picture, u"A*B\ta_b", plain_upper, options).drawn());
  EXPECT_FALSE(code39::drawsymbol(picture, u"A*B\ta_b", plain_upper).drawn());
}

TEST(FullAscii, LengthCountsAPairAsTwo) {
  EXPECT_EQ(code39::full_ascii_length(u"AB-1"), 4u);
  EXPECT_EQ(code39::full_ascii_length(u"ab"), 4u);
  // Six pairs make 12, and L, "-", 7, the space and the two remaining letters' pairs are counted
  // the same way: "L+O+T+T+O-7+A /C+X" is 18 characters.
  EXPECT_EQ(code39::full_ascii_length(u"Lotto-7a #x"), 18u);
  // A character that cannot be encoded still counts as one.
  EXPECT_EQ(code39::full_ascii_length(u"\u00E8"), 1u);
}

TEST(WideWidth, WideElementsTakeTheOptionsTwipsNarrowOnesTwenty) {
  code39::loadpatterns();
  for (int wide : {40, 50, 60}) {
    SCOPED_TRACE(wide);
    recording_surface picture(std::numeric_limits<int>::max());
    code39::draw_options options;
    options.wide = wide;
    const auto outcome = code39::drawsymbol(picture, u"1A", plain_upper, options);
    // Runs of one colour across the lines.
    std::vector<int> runs;
    const std::string bits = picture.bits();
    // Goes one step past the last bit so that the final run is stored too; the size test comes
    // first, so that bit is never compared.
    for (std::size_t i = 0, start = 0; i <= bits.size(); ++i)
      if (i == bits.size() || bits[i] != bits[start]) {
        runs.push_back(int(i - start));
        start = i;
      }
    // "*1A*": four characters, nine elements and a gap each.
    ASSERT_EQ(runs.size(), 40u);
    int wides = 0;
    for (int r : runs) {
      EXPECT_TRUE(r == 20 || r == wide) << r;
      wides += r == wide;
    }
    // Three wide elements in each of the four characters.
    EXPECT_EQ(wides, 12);
    // Seven narrow are six elements and the gap, and the last gap is taken off: at 50 twips, 4 x
    // 290 - 20 = 1140. The recorded lines still include that gap, hence 1160 bits below.
    EXPECT_EQ(outcome.bars_width, 4 * (7 * 20 + 3 * wide) - 20);
    EXPECT_EQ(bits.size(), std::size_t(outcome.bars_width + 20));
  }
}
