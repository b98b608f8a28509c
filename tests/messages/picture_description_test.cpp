/*
 * Checks the Italian sentences that describe a drawn barcode, and the white zone kept around it on
 * screen. The tests load the patterns, draw a text into a kept_drawing, and pass what drawsymbol
 * returns to picture_description or picture_tooltip; screen_quiet_zone reads the picture itself
 * instead. The expected limits follow from the geometry: bars start at x = 50, a character takes
 * 260 twips at the default widths, and the picture ends at 5535.
 */
#include "code39/patterns.h"
#include "messages/picture_description.h"
#include "model/kept_drawing.h"
#include "model/quiet_zone.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

namespace {

// Draws on a fresh picture at each call, so no row of a table sees what an earlier one left
// behind. The sentence is built from the drawing's outcome alone, after the picture has served its
// purpose.
std::u16string described(const std::u16string& text) {
  code39::loadpatterns();
  kept_drawing picture;
  return picture_description(code39::drawsymbol(picture, text, plain_upper));
}

// Narrows each UTF-16 unit to one char so that a failed comparison prints readably. Units past
// 0xFF lose their high byte, so two different texts can come out equal.
std::string ascii(const std::u16string& s) { return std::string(s.begin(), s.end()); }

} // namespace

TEST(PictureDescription, SaysWhatTheSymbolCarries) {
  // The edge lies between 19 and 20 characters. With start and stop, 19 end at 50 + 21 x 260 - 20
  // = 5490, inside 5535; 20 end at 50 + 22 x 260 - 20 = 5750, past it.
  const struct {
    const char* name;
    std::u16string text, expected;
  } rows[] = {
      {"initial text", u"Codice a barre", u"*CODICE A BARRE*"},
      {"empty", u"", u"**"},
      {"lower case upper-cased", u"ab1", u"*AB1*"},
      {"nineteen characters fit", u"ABCDEFGHIJKLMNOPQRS", u"*ABCDEFGHIJKLMNOPQRS*"},
      {"twenty run past the edge", u"ABCDEFGHIJKLMNOPQRST",
       u"*ABCDEFGHIJKLMNOPQRST* (il riquadro mostra solo l'inizio del codice a barre: la stampa "
       u"e l'esportazione lo riportano intero)"},
      {"refused", u"A#1", u"nessun codice: l'ultimo testo non pu\u00F2 essere scritto in Code 39"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ascii(described(row.text)), ascii(row.expected));
    // Compares the full UTF-16 text, since the narrowed comparison above could miss a difference
    // in a high byte.
    EXPECT_TRUE(described(row.text) == row.expected);
  }
  EXPECT_TRUE(blank_picture_description() == u"nessun codice");
}

TEST(PictureDescription, NamesTheCheckCharacterWhenItIsDrawn) {
  code39::loadpatterns();
  kept_drawing picture;
  // The check character is the sum of the characters' values modulo 43: C12 O24 D13 E14 space 38,
  // 3 and 9 give 113, and 113 - 2 x 43 = 27, which is R.
  const auto outcome = code39::drawsymbol(picture, u"Code 39", plain_upper, {true});
  EXPECT_TRUE(picture_description(outcome) == u"*CODE 39R*");
}

TEST(PictureDescription, LongTextIsCarriedWhole) {
  const std::u16string text(100000, u'a');
  const std::u16string d = described(text);
  EXPECT_EQ(d.substr(0, 3), u"*AA");
  // The search starts after the opening asterisk, so the next one found must be the closing one,
  // at index 100001. A text cut short anywhere would bring it nearer.
  EXPECT_EQ(d.find(u"*", 1), text.size() + 1);
  EXPECT_NE(d.find(u"troppo lungo per la stampa"), std::u16string::npos);
}

// What the picture cannot show, the tooltip says in a sentence: paper and
// files carry the whole symbol up to the bound, and nothing past it. The
// check character does not count towards the bound.
TEST(PictureTooltip, SaysThatOnlyTheStartShowsAndWhatCarriesTheRest) {
  code39::loadpatterns();
  const std::u16string whole = u"Il riquadro mostra solo l'inizio del codice a barre: la stampa e "
                               u"l'esportazione lo riportano intero.";
  const std::u16string too_long = u"Il riquadro mostra solo l'inizio del codice a barre, troppo "
                                  u"lungo per la stampa e l'esportazione (al massimo 86 "
                                  u"caratteri).";
  const struct {
    const char* name;
    std::u16string text;
    bool check;
    std::u16string tip;
  } rows[] = {
      {"nineteen fit", std::u16string(19, u'A'), false, u""},
      {"nineteen and a check character do not", std::u16string(19, u'A'), true, whole},
      {"twenty", std::u16string(20, u'A'), false, whole},
      {"eighty-six and a check character", std::u16string(86, u'A'), true, whole},
      {"eighty-seven", std::u16string(87, u'A'), false, too_long},
      {"refused", u"A#", false, u""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    kept_drawing picture;
    // The flag goes both into the drawing and into the sentence. With it, 19 letters become 20
    // drawn characters and pass the edge, while 86 letters still count as 86 against the bound.
    const auto outcome = code39::drawsymbol(picture, row.text, plain_upper, {row.check});
    EXPECT_EQ(ascii(picture_tooltip(outcome, row.check)), ascii(row.tip));
    // The description says the same, after the symbol's text.
    if (!row.tip.empty()) {
      // The tooltip is a sentence of its own; inside the description's parentheses it loses its
      // full stop and its capital.
      std::u16string said = row.tip.substr(0, row.tip.size() - 1);
      said[0] = u'i';
      EXPECT_EQ(ascii(picture_description(outcome, row.check)),
                ascii(u"*" + outcome.encoded + u"* (" + said + u")"));
    }
  }
}

TEST(ScreenQuietZone, WhiteAroundTheSymbolWithinThePicture) {
  code39::loadpatterns();
  // One picture serves the whole test, so each drawing must replace the one before it. With
  // nothing drawn there are no bars to surround and no zone.
  kept_drawing picture;
  EXPECT_FALSE(screen_quiet_zone(picture));

  code39::drawsymbol(picture, u"Codice a barre", plain_upper);
  // Bars from x = 50 to 4209, y = 50 to 550: 200 twips more on every side
  // where the picture reaches.
  EXPECT_EQ(screen_quiet_zone(picture), (twips_rect{0, 0, 4410, 750, code39::white}));

  // 26 letters would run far past the picture, so the zone's right side stops at the picture's
  // edge, 5535, with no 200 twips added.
  code39::drawsymbol(picture, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", plain_upper);
  EXPECT_EQ(screen_quiet_zone(picture), (twips_rect{0, 0, 5535, 750, code39::white}));

  // A refused text leaves no zone, although the same picture held a symbol just before.
  code39::drawsymbol(picture, u"a#", plain_upper);
  EXPECT_FALSE(screen_quiet_zone(picture));
}

TEST(PictureDescription, FullAsciiNamesTheTextAsTypedAndTheRatioItsWidth) {
  code39::loadpatterns();
  const auto described_with = [](const std::u16string& text, bool full_ascii, int wide) {
    kept_drawing picture;
    code39::draw_options options;
    options.full_ascii = full_ascii;
    options.wide = wide;
    return ascii(picture_description(code39::drawsymbol(picture, text, plain_upper, options)));
  };
  // In full ASCII a lower-case letter is drawn as a pair of characters, yet the description keeps
  // the text as typed, even though plain_upper is passed in. The five lower-case letters here make
  // 13 characters in all, which still fit.
  EXPECT_EQ(described_with(u"Lotto-7a", true, 40), "*Lotto-7a*");
  // A tab is shown as a space, which keeps the sentence on one line.
  EXPECT_EQ(described_with(u"a\tb", true, 40), "*a b*");
  // Ten pairs are twenty characters: past the picture's edge.
  EXPECT_EQ(described_with(u"abcdefghij", true, 40),
            "*abcdefghij* (il riquadro mostra solo l'inizio del codice a barre: la stampa e "
            "l'esportazione lo riportano intero)");
  // At 3:1 a character takes 320 twips: 16 characters and the stop's last
  // bar stand at 50 + 18 x 320 - 20 = 5790, past 5535.
  EXPECT_EQ(described_with(u"ABCDEFGHIJKLMNOP", false, 60),
            "*ABCDEFGHIJKLMNOP* (il riquadro mostra solo l'inizio del codice a barre: la stampa e "
            "l'esportazione lo riportano intero)");
  // 14 characters end at 50 + 16 x 320 - 20 = 5150, inside the picture, so no sentence follows.
  EXPECT_EQ(described_with(u"ABCDEFGHIJKLMN", false, 60), "*ABCDEFGHIJKLMN*");
}
