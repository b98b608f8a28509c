#include "formats/symbol_zpl.h"

#include "code39/patterns.h"
#include "model/printer_label.h"
#include "support/upper_casings.h"

#include <gtest/gtest.h>

namespace {

std::string field_of(const std::string& zpl) {
  const std::size_t at = zpl.find("^FO");
  return zpl.substr(at, zpl.find('\n', at) - at);
}

} // namespace

// What each option makes of the printer's own Code 39: the narrow bar in
// dots and the ratio in ^BY (at 203 dpi n is 3, and 2.5 × 3 would be 7.5
// dots: 2.7 gives 8 whether the printer rounds or truncates), the bars'
// height, the check character in the data, the printer's line under the
// bars; the label is the symbol with ten n of quiet zone either side: c
// characters, start and stop included, take c (6n + 3 wide) + (c - 1) n.
TEST(Zpl, TheOptionsOnByAndB3) {
  code39::loadpatterns();
  const struct {
    int dpi;
    symbol_options options;
    const char* text;
    const char* field;
    int width, height;
  } cases[] = {
      {203, {}, "QUENDLE 42", "^FO30,28^BY3,2.0,70^B3N,N,70,N,N^FDQUENDLE 42^FS", 525, 126},
      {300, {}, "QUENDLE 42", "^FO40,42^BY4,2.0,104^B3N,N,104,N,N^FDQUENDLE 42^FS", 700, 188},
      {600, {}, "QUENDLE 42", "^FO80,83^BY8,2.0,208^B3N,N,208,N,N^FDQUENDLE 42^FS", 1400, 374},
      {203,
       {false, false, false, 25},
       "QUENDLE 42",
       "^FO30,28^BY3,2.7,70^B3N,N,70,N,N^FDQUENDLE 42^FS",
       597,
       126},
      {300,
       {false, false, false, 25},
       "QUENDLE 42",
       "^FO40,42^BY4,2.5,104^B3N,N,104,N,N^FDQUENDLE 42^FS",
       772,
       188},
      {203, {false, false, false, 30}, "A", "^FO30,28^BY3,3.0,70^B3N,N,70,N,N^FDA^FS", 201, 126},
      {203, {false, true}, "CODE 39", "^FO30,28^BY3,2.0,70^B3N,N,70,N,N^FDCODE 39R^FS", 447, 126},
      {203, {true}, "Code 39", "^FO30,28^BY3,2.0,70^B3N,N,70,Y,N^FDCODE 39^FS", 408, 179},
      {203,
       {true, true, false, 30},
       "Code 39",
       "^FO30,28^BY3,3.0,70^B3N,N,70,Y,N^FDCODE 39R^FS",
       537,
       179},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::string(t.text) + " at " + std::to_string(t.dpi));
    const symbol_drawing symbol =
        symbol_of(std::u16string(t.text, t.text + std::char_traits<char>::length(t.text)),
                  plain_upper, t.options);
    const std::string zpl = label_zpl(label_of(symbol, t.dpi));
    EXPECT_EQ(field_of(zpl), t.field);
    EXPECT_EQ(zpl.substr(0, zpl.find("^FO")), "^XA\n^PW" + std::to_string(t.width) + "\n^LL" +
                                                  std::to_string(t.height) + "\n^LH0,0\n");
    EXPECT_EQ(zpl.substr(zpl.size() - 4), "^XZ\n");
  }
}

// With Full ASCII the printer's own line would show the pairs: the text as
// typed goes under the bars instead, its "-" escaped for ^FH.
TEST(Zpl, FullAsciiCarriesItsPairsAndTheTypedText) {
  code39::loadpatterns();
  const symbol_drawing symbol = symbol_of(u"Lotto-7a^", plain_upper, {true, false, true});
  const std::string zpl = label_zpl(label_of(symbol, 203));
  EXPECT_NE(zpl.find("^B3N,N,70,N,N^FDL+O+T+T+O-7+A%N^FS\n"), std::string::npos) << zpl;
  EXPECT_NE(zpl.find("^A0N,28,28^FH^FDLotto_2D7a_5E^FS\n"), std::string::npos) << zpl;
  // No "^" or "~" in any field's data but the commands' own.
  EXPECT_EQ(zpl.find('~'), std::string::npos);
}

// On a given label the symbol stands centred, whole dots from its corner;
// one that does not fit with its quiet zone says so.
TEST(Zpl, CentredOnTheLabel) {
  code39::loadpatterns();
  const symbol_drawing symbol = symbol_of(u"QUENDLE 42", plain_upper);
  const printer_label on = label_of(symbol, 203, label_in_dots(101.6, 50.8, 203));
  EXPECT_EQ(on.label, (label_dots{812, 406}));
  EXPECT_TRUE(on.fits);
  EXPECT_EQ(on.bars_width, 465);
  EXPECT_EQ(on.bars_left, (812 - 465) / 2);
  EXPECT_EQ(on.bars_top, (406 - 70) / 2);
  EXPECT_FALSE(label_of(symbol, 203, label_in_dots(60, 20, 203)).fits);
  EXPECT_TRUE(label_of(symbol, 203, label_in_dots(66, 20, 203)).fits);
}
