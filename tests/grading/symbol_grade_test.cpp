#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "grading/symbol_finder.h"
#include "grading/symbol_grade.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A scan at 300 dpi of a symbol printed square: 4 pixels a narrow element
// (0.34 mm), 8 a wide one, bars of grey 20 on paper of 235, 20 X of white
// around and 150 rows of bars.
grey_image scan_of(const std::u16string& data, int bar = 20, int paper = 235) {
  constexpr int narrow = 4, quiet = 20 * narrow, rows = 150, margin = 30;
  std::vector<int> bars; // 1 a dark pixel along the row
  const std::u16string all = u"*" + data + u"*";
  for (std::size_t c = 0; c < all.size(); ++c) {
    const auto pattern = code39::patterns[code39::charindex(std::u16string(1, all[c]))];
    for (int k = 0; k < 9; ++k)
      bars.insert(bars.end(), pattern[k] == u'1' ? 2 * narrow : narrow, k % 2 == 0);
    if (c + 1 < all.size())
      bars.insert(bars.end(), narrow, 0);
  }
  grey_image image;
  image.width = static_cast<int>(bars.size()) + 2 * quiet;
  image.height = rows + 2 * margin;
  image.dpi = 300;
  image.grey.assign(static_cast<std::size_t>(image.width) * image.height, paper);
  for (int y = margin; y < margin + rows; ++y)
    for (std::size_t x = 0; x < bars.size(); ++x)
      if (bars[x])
        image.grey[static_cast<std::size_t>(y) * image.width + quiet + x] = bar;
  return image;
}

// The image turned clockwise by 90 degrees.
grey_image turned(const grey_image& in) {
  grey_image out = in;
  out.width = in.height;
  out.height = in.width;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      out.grey[static_cast<std::size_t>(x) * out.width + (in.height - 1 - y)] = in.at(x, y);
  return out;
}

} // namespace

// Found and graded the same whichever way the page lay on the scanner.
TEST(SymbolGrade, CleanScanGradesFourInEveryOrientation) {
  grey_image image = scan_of(u"QUENDLE-29");
  for (const int degrees : {0, 90, 180, 270}) {
    SCOPED_TRACE(degrees);
    const auto found = find_symbols(image);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].degrees(), degrees);
    EXPECT_EQ(found[0].data, u"QUENDLE-29");
    const symbol_grade g = grade_symbol(image, found[0], {});
    EXPECT_TRUE(g.decoded);
    EXPECT_EQ(g.data, u"QUENDLE-29");
    // Paper 235 of 255 is 92 %, bars 8 %: SC 84, A on every line.
    EXPECT_NEAR(g.scans[0].rmax, 235 / 2.55, 0.01);
    EXPECT_NEAR(g.scans[0].rmin, 20 / 2.55, 0.01);
    EXPECT_EQ(g.grade, 4.0);
    EXPECT_EQ(g.letter, 'A');
    // X 0.339 mm takes the 0.250 mm aperture, number 10.
    EXPECT_EQ(written_grade(g), "4.0/10/660");
    EXPECT_NEAR(g.narrow_px, 4, 0.05);
    EXPECT_NEAR(g.narrow_mm, 4 / 300.0 * 25.4, 0.005);
    EXPECT_NEAR(g.ratio, 2, 0.05);
    EXPECT_NEAR(g.gap, 1, 0.05);
    EXPECT_NEAR(g.height_mm, 150 / 300.0 * 25.4, 0.2);
    image = turned(image);
  }
}

// Reflectance is the grey over the format's maximum, never stretched to
// the scan's own range; a known white scales it.
TEST(SymbolGrade, ReflectanceIsNotStretched) {
  const grey_image image = scan_of(u"LOW", 60, 140);
  const auto found = find_symbols(image);
  ASSERT_EQ(found.size(), 1u);
  // 140 and 60 of 255: 54.9 % and 23.5 %, SC 31.4, D, though a scanner's
  // own stretch would have shown 0 to 100 %.
  symbol_grade g = grade_symbol(image, found[0], {});
  EXPECT_NEAR(g.scans[0].sc, 80 / 2.55, 0.01);
  EXPECT_EQ(g.scans[0].grades.sc, 1);
  EXPECT_EQ(g.grade, 1);
  // The scanner showed a white of 85 % as 170: paper 140 is 70 %.
  grading_options white;
  white.white_grey = 170;
  white.white_reflectance = 85;
  g = grade_symbol(image, found[0], white);
  EXPECT_NEAR(g.scans[0].rmax, 70, 0.01);
}

// With the check character on, a symbol whose last character is not the
// modulo-43 sum does not decode.
TEST(SymbolGrade, CheckCharacterIsVerifiedWhenAsked) {
  grading_options check;
  check.check_character = true;
  // C12 O24 D13 E14 sp38 3 9 = 113 = 2 x 43 + 27: R.
  for (const auto& [data, ok] : {std::pair{u"CODE 39R", true}, std::pair{u"CODE 39S", false}}) {
    const grey_image image = scan_of(data);
    const auto found = find_symbols(image);
    ASSERT_EQ(found.size(), 1u);
    const symbol_grade g = grade_symbol(image, found[0], check);
    EXPECT_EQ(g.check_ok, ok);
    EXPECT_EQ(g.text(check), u"CODE 39");
    EXPECT_EQ(g.grade, ok ? 4.0 : 0.0);
  }
}

// A page with nothing on it: nothing found.
TEST(SymbolGrade, BlankPageHasNoSymbol) {
  grey_image image;
  image.width = 300;
  image.height = 200;
  image.dpi = 300;
  image.grey.assign(300 * 200, 250);
  EXPECT_TRUE(find_symbols(image).empty());
}
