#include "code39/patterns.h"
#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "model/caption.h"
#include "model/printed_page.h"
#include "model/symbol_drawing.h"
#include "model/symbol_options.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

namespace {

symbol_options options(bool caption, bool check) {
  symbol_options o;
  o.caption = caption;
  o.check_character = check;
  return o;
}

kept_drawing drawn(const std::u16string& text, const symbol_options& o) {
  code39::loadpatterns();
  kept_drawing d;
  draw_with_options(d, text, plain_upper, o);
  return d;
}

} // namespace

TEST(Caption, StandsUnderTheBarsCentredOnThem) {
  const struct {
    const char* row;
    std::u16string text;
    symbol_options o;
    std::u16string reads;
    int bars_right; // the last bar's right edge
  } cases[] = {
      {"the text alone", u"ab1", options(true, false), u"AB1", 50 + 5 * 260 - 20},
      {"with its check character", u"WIKIPEDIA", options(true, true), u"WIKIPEDIA$",
       50 + 12 * 260 - 20},
      // Centred on the whole symbol, which the picture clips like the bars.
      {"longer than the picture", std::u16string(30, u'A'), options(true, false),
       std::u16string(30, u'A'), 50 + 32 * 260 - 20},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    const kept_drawing d = drawn(t.text, t.o);
    ASSERT_TRUE(d.under_bars());
    const caption& c = *d.under_bars();
    EXPECT_EQ(ascii_of(c.text), ascii_of(t.reads));
    EXPECT_EQ(c.size, 200); // 10 points
    EXPECT_EQ(c.c, code39::black);
    EXPECT_EQ(c.centre, (50 + t.bars_right) / 2);
    // Its box lies under the bars, inside the picture, as wide as the bars.
    EXPECT_EQ(c.box.left, 50);
    EXPECT_EQ(c.box.left + c.box.width, t.bars_right);
    EXPECT_GT(c.box.top, 550);
    EXPECT_LE(c.box.top + c.box.height, 975);
    // A baseline with room for the capitals above it and descenders below.
    EXPECT_GE(c.baseline - c.box.top, c.size * 3 / 4);
    EXPECT_GE(c.box.top + c.box.height - c.baseline, c.size / 4);
  }
}

TEST(Caption, NoneUnlessAskedForAndDrawn) {
  const struct {
    const char* row;
    std::u16string text;
    symbol_options o;
  } cases[] = {
      {"options off", u"AB", options(false, false)},
      {"only the check character", u"AB", options(false, true)},
      {"a refused text", u"A#", options(true, true)},
      {"nothing to read", u"", options(true, false)},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    EXPECT_FALSE(drawn(t.text, t.o).under_bars());
  }
  // The next drawing's clear() drops the line of the one before.
  kept_drawing d = drawn(u"AB", options(true, false));
  ASSERT_TRUE(d.under_bars());
  draw_with_options(d, u"AB", plain_upper, options(false, false));
  EXPECT_FALSE(d.under_bars());
}

TEST(Caption, OptionsOffDrawTheBandsOfAPlainCall) {
  code39::loadpatterns();
  kept_drawing plain;
  code39::drawsymbol(plain, u"Codice a barre", plain_upper);
  EXPECT_EQ(drawn(u"Codice a barre", {}).bands(), plain.bands());
  EXPECT_EQ(drawn(u"Codice a barre", options(true, false)).bands(), plain.bands());
}

TEST(Caption, OnThePageItGetsWhiteBehindItWithinThePicture) {
  const int m = layout::print_margin;
  const page_colors dark{0xC0C0C0, 0x202020};
  const kept_drawing plain = drawn(u"A", {});
  const kept_drawing with = drawn(u"A", options(true, false));
  // The white quiet zone reaches down to the line's box bottom; all else is
  // as without it.
  std::vector<twips_rect> expected = compose_page(plain, dark);
  const caption& c = *with.under_bars();
  expected[2].height = c.box.top + c.box.height - (50 - 200);
  EXPECT_EQ(compose_page(with, dark), expected);
  EXPECT_FALSE(page_caption(plain));

  const auto on_page = page_caption(with);
  ASSERT_TRUE(on_page);
  EXPECT_EQ(*on_page, moved(c, m, m));

  // Clipped to the picture's right edge.
  const auto clipped = page_caption(drawn(std::u16string(30, u'A'), options(true, false)));
  ASSERT_TRUE(clipped);
  EXPECT_EQ(clipped->box.left + clipped->box.width, m + 5535);
}

TEST(Caption, TheWholeSymbolMakesRoomForItUnderTheBars) {
  code39::loadpatterns();
  const symbol_drawing plain = symbol_of(u"CODE 39", plain_upper);
  EXPECT_FALSE(plain.under_bars);
  // The check character is one more character of bars.
  const symbol_drawing checked = symbol_of(u"CODE 39", plain_upper, options(false, true));
  EXPECT_EQ(ascii_of(checked.outcome.encoded), "CODE 39R");
  EXPECT_EQ(checked.width, plain.width + 260);
  EXPECT_EQ(checked.height, plain.height);
  EXPECT_FALSE(checked.under_bars);

  const symbol_drawing both = symbol_of(u"CODE 39", plain_upper, options(true, true));
  ASSERT_TRUE(both.under_bars);
  const caption& c = *both.under_bars;
  EXPECT_EQ(ascii_of(c.text), "CODE 39R");
  EXPECT_EQ(both.width, checked.width);
  // Bars from y = 200 to 700, then the line, then the quiet zone.
  EXPECT_EQ(c.box.left, 200);
  EXPECT_EQ(c.box.left + c.box.width, both.width - 200);
  EXPECT_EQ(c.centre, both.width / 2);
  EXPECT_GT(c.box.top, 700);
  EXPECT_EQ(both.height, c.box.top + c.box.height + 200);
  EXPECT_EQ(both.bands, checked.bands);
}

TEST(Caption, FilesCarryItAsTextOnlyWhenAskedFor) {
  code39::loadpatterns();
  const symbol_drawing plain = symbol_of(u"Code 39", plain_upper, options(false, true));
  const symbol_drawing with = symbol_of(u"Code 39", plain_upper, options(true, true));
  const caption& c = *with.under_bars;

  EXPECT_EQ(symbol_svg(plain).find("<text"), std::string::npos);
  const std::string svg = symbol_svg(with);
  const std::string text = "<text clip-path=\"url(#under-bars)\" x=\"" + std::to_string(c.centre) +
                           "\" y=\"" + std::to_string(c.baseline) +
                           "\" xml:space=\"preserve\" font-family=\"sans-serif\" "
                           "font-size=\"200\" text-anchor=\"middle\" fill=\"#000000\">CODE "
                           "39R</text>";
  EXPECT_NE(svg.find(text), std::string::npos) << svg;
  EXPECT_NE(svg.find("height=\"" + std::to_string(with.height) + "\""), std::string::npos);

  symbol_pdf pdf;
  pdf.add_page(plain);
  EXPECT_EQ(pdf.finish().find("/Font"), std::string::npos);
  pdf.add_page(with);
  const std::string file = pdf.finish();
  EXPECT_NE(file.find("/BaseFont /Helvetica"), std::string::npos);
  // Helvetica's widths: C722 O778 D722 E667 space278 3 556 9 556 R722 =
  // 5001 thousandths, 1000 twips at 200 twips an em: the line starts 500
  // twips left of the centre.
  EXPECT_NE(file.find("1 0 0 -1 " + std::to_string(c.centre - 500) + " " +
                      std::to_string(c.baseline) + " Tm (CODE 39R) Tj"),
            std::string::npos)
      << file;
}
