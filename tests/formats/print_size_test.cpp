#include "formats/print_size.h"

#include "code39/patterns.h"
#include "messages/messages.h"
#include "model/utf8.h"
#include "support/upper_casings.h"

#include <gtest/gtest.h>

// "QUENDLE 42" is 61.7 mm with its quiet zones. A narrow bar is n =
// round(20 twips in pixels): exact at 72 dpi (1), 4 % small at 150, 300 and
// 600 (2, 4 and 8 for 2.08, 4.17 and 8.33), 25 % at 96 (1 for 1.33), within
// 2 % at 2400 (33 for 33.3).
TEST(PrintSize, WholePixelsAgainstTrueSize) {
  code39::loadpatterns();
  const symbol_drawing symbol = symbol_of(u"QUENDLE 42", plain_upper);
  const struct {
    int dpi;
    bool off;
  } cases[] = {{72, false}, {96, true}, {150, true}, {300, true}, {600, true}, {2400, false}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.dpi) + " dpi");
    const print_size s = print_size_of(symbol, t.dpi);
    EXPECT_NEAR(s.true_mm, 61.7, 0.05);
    EXPECT_EQ(s.off(), t.off) << s.file_mm << " mm";
  }
  const print_size at96 = print_size_of(symbol, 96);
  EXPECT_NEAR(at96.file_mm / at96.true_mm, 0.75, 0.01);
  EXPECT_EQ(utf8::encode(messages::png_size_note(96, at96.file_mm, at96.true_mm)),
            utf8::encode(u"a 96 punti per pollice il PNG si stampa largo 46,3 mm invece di 61,7 mm "
                         u"(-25 %): le barre sono pixel interi; a 72 o 144 punti per pollice "
                         u"(multipli di 72) \u00E8 della misura vera"));
  // The advice is the resolution's own neighbours: never one that prints as
  // far off as the one chosen.
  for (const int dpi : {150, 300, 600, 1200}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const print_size s = print_size_of(symbol, dpi);
    const std::u16string note = messages::png_size_note(dpi, s.file_mm, s.true_mm);
    EXPECT_EQ(note.find(u"300 punti per pollice o"), std::u16string::npos);
    for (const int advised : {dpi / 72 * 72, dpi / 72 * 72 + 72}) {
      EXPECT_NE(note.find(utf8::names(std::to_string(advised))), std::u16string::npos);
      EXPECT_FALSE(print_size_of(symbol, advised).off()) << advised;
    }
  }
}

TEST(PrintSize, TheDialogsNoteFromTheResolutionAlone) {
  // The percentage is the whole-pixel bar over the exact one: 4 / 4.17 is 96 at 300 dpi, 33 / 33.3
  // is 99 at 2400. A note is expected at 96 and below, and an empty string at 99 and 100.
  const struct {
    int dpi, percent;
    bool said;
  } cases[] = {
      {72, 100, false}, {96, 75, true}, {300, 96, true}, {600, 96, true}, {2400, 99, false}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.dpi) + " dpi");
    EXPECT_EQ(png_scale_percent(t.dpi), t.percent);
    EXPECT_EQ(messages::png_scale_note(t.dpi, t.percent).empty(), !t.said);
  }
  EXPECT_EQ(utf8::encode(messages::png_scale_note(96, 75)),
            "A 96 punti per pollice il PNG si stampa al 75 % della misura vera: le barre sono "
            "pixel interi.");
}
