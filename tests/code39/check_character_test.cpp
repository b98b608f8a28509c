#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The lines of a symbol, one character a line: '1' black, '0' white.
std::string bits_of(const std::u16string& text, const code39::draw_options& options,
                    code39::draw_outcome* outcome = nullptr) {
  recording_surface picture(std::numeric_limits<int>::max());
  const code39::draw_outcome drawn = code39::drawsymbol(picture, text, plain_upper, options);
  if (outcome)
    *outcome = drawn;
  return picture.bits();
}

code39::draw_options with_check() {
  code39::draw_options options;
  options.check_character = true;
  return options;
}

} // namespace

// Sums worked out by hand from the character values: 0-9 are 0-9, A-Z
// 10-35, "-" 36, "." 37, space 38, "$" 39, "/" 40, "+" 41, "%" 42.
TEST(CheckCharacter, IsTheSumOfTheValuesModulo43) {
  code39::loadpatterns();
  const struct {
    const char* row;
    std::u16string data;
    char16_t check;
  } cases[] = {
      // T29 H17 I18 S28 sp38 I18 S28 sp38 C12 O24 D13 E14 sp38 3 9 = 327
      // = 7 x 43 + 26
      {"THIS IS CODE 39", u"THIS IS CODE 39", u'Q'},
      // W32 I18 K20 I18 P25 E14 D13 I18 A10 = 168 = 3 x 43 + 39
      {"WIKIPEDIA", u"WIKIPEDIA", u'$'},
      // C12 O24 D13 E14 sp38 3 9 = 113 = 2 x 43 + 27
      {"CODE 39", u"CODE 39", u'R'},
      {"no data: a sum of 0", u"", u'0'},
      {"the digit 0", u"0", u'0'},
      {"the last value, 42, is itself", u"%", u'%'},
      {"84 wraps to 41", u"%%", u'+'},
      {"10 + 11 + 12", u"ABC", u'X'},
      // Z35 + 1 = 36
      {"a sum that gives a hyphen", u"Z1", u'-'},
      {"a space gives a space", u" ", u' '},
      // $39 /40 +41 %42 .37 = 199 = 4 x 43 + 27
      {"the symbols", u"$/+%.", u'R'},
      // C12 O24 D13 I18 C12 E14 sp38 A10 sp38 B11 A10 R27 R27 E14 = 268
      // = 6 x 43 + 10
      {"the initial text", u"CODICE A BARRE", u'A'},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    EXPECT_EQ(code39::check_character(t.data), t.check);
  }
}

TEST(CheckCharacter, StandsAfterTheTextBeforeTheStop) {
  code39::loadpatterns();
  const struct {
    const char* row;
    std::u16string text;
    std::u16string encoded;
  } cases[] = {
      {"a symbol for a check", u"WIKIPEDIA", u"WIKIPEDIA$"},
      {"a space for a check", u" ", u"  "},
      {"upper-cased first", u"code 39", u"CODE 39R"},
      {"empty text", u"", u"0"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    code39::draw_outcome outcome;
    const std::string checked = bits_of(t.text, with_check(), &outcome);
    EXPECT_EQ(ascii_of(outcome.encoded), ascii_of(t.encoded));
    // The same lines as the text with the check typed after it.
    EXPECT_EQ(checked, bits_of(t.encoded, {}));
    // Without the option, exactly what a plain call draws.
    code39::draw_outcome plain;
    const std::string without = bits_of(t.text, {}, &plain);
    recording_surface three_arguments(std::numeric_limits<int>::max());
    const code39::draw_outcome called = code39::drawsymbol(three_arguments, t.text, plain_upper);
    EXPECT_EQ(without, three_arguments.bits());
    EXPECT_EQ(ascii_of(plain.encoded), ascii_of(called.encoded));
    EXPECT_EQ(ascii_of(plain.encoded), ascii_of(plain_upper(t.text)));
  }
}

TEST(CheckCharacter, RefusedTextStaysRefusedAndBlank) {
  code39::loadpatterns();
  code39::draw_outcome outcome;
  EXPECT_EQ(bits_of(u"A#1", with_check(), &outcome), "");
  EXPECT_FALSE(outcome.drawn());
  EXPECT_TRUE(outcome.encoded.empty());
  // A "*" typed is refused too: it would end the symbol before the check.
  recording_surface picture;
  EXPECT_FALSE(code39::drawsymbol(picture, u"A*B", plain_upper, with_check()).drawn());
}
