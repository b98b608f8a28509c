/*
 * Fills sheets of labels with Code 39 symbols and checks where the bars and the line under them
 * land, in fractional twips for a PDF and in whole dots for a printer. page_of loads the patterns
 * and fills one page; place_exact or page_exact then gives shapes in twips, page_on_dots gives
 * them in dots, and the tests measure these against the label's box. One test goes further: it
 * paints the dots into a raster of the whole page and has zbar read back each label's crop. The
 * medium is fixed when the page is filled, not when its shapes are asked for.
 */
#include "code39/patterns.h"
#include "model/builtin_templates.h"
#include "model/label_placement.h"
#include "support/bar_runs.h"
#include "support/recording_surface.h"
#include "support/zbar_decode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double twips_per_mm = 1440 / 25.4;

// The sheet must be a built-in name, as the result of find_template is dereferenced unchecked.
// start counts labels from 1. The patterns are loaded here, before fill_page, so that each test
// can run alone or in any order.
label_page page_of(const char* sheet, const label_texts& texts, const label_look& look,
                   const label_medium& medium, int start = 1) {
  code39::loadpatterns();
  return fill_page(*find_template(sheet), texts, start, 0, look, medium, plain_upper);
}

// The letter follows the number, so that neighbours differ and a symbol on the wrong label is
// noticed: 1 gives LOT-B42, 2 gives LOT-C42 and 21 gives LOT-V42.
std::vector<label_text> numbered(int n) {
  std::vector<label_text> out;
  for (int i = 1; i <= n; ++i) {
    // Appended: GCC 12 at -O3 warns falsely (-Wrestrict) on operator+ here.
    std::u16string text = u"LOT-";
    text += char16_t(u'A' + i);
    text += u"42";
    out.push_back({std::size_t(i), text, true});
  }
  return out;
}

// Rounds to the nearest dot, halves away from zero: 720 twips at 203 dpi is 101.5 and gives 102.
int dots(int twips, int dpi) { return int(std::lround(twips * double(dpi) / 1440)); }

// A grey image of the page's bars, white elsewhere.
struct raster {
  int width, height;
  std::vector<unsigned char> grey;
  // One byte a dot, row after row without padding, so a dot is found at y * width + x.
  raster(int w, int h) : width(w), height(h), grey(std::size_t(w) * h, 0xFF) {}
  // right and bottom are exclusive, so a bar from 10 to 14 blackens 4 dots. Parts outside the
  // image are clipped.
  void fill(const dot_rect& r) {
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y)
      for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x)
        grey[std::size_t(y) * width + x] = 0;
  }
  // Copies the crop into a buffer of its own, so that zbar sees one label without its neighbours.
  // Unlike fill it does not clip: the crop must lie inside the image.
  std::vector<std::string> decode(const dot_rect& crop) const {
    const int w = crop.right - crop.left, h = crop.bottom - crop.top;
    std::vector<unsigned char> out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        out[std::size_t(y) * w + x] = grey[std::size_t(crop.top + y) * width + crop.left + x];
    return zbar_decode(out.data(), w, h, w);
  }
  const unsigned char* row(int y) const { return grey.data() + std::size_t(y) * width; }
};

// Narrows each unit to a char, which keeps the text only while it is plain ASCII, as the texts
// here are.
std::string ascii(const std::u16string& s) { return std::string(s.begin(), s.end()); }

} // namespace

// The nearest whole number of dots is taken, then raised if the bar would be too thin. 20 twips at
// 600 dpi is 8.33 dots and may drop to 8, but 0.191 mm at 1200 dpi is 9.02 dots and must become
// 10, because 9 dots are only 0.1905 mm.
TEST(NarrowDots, WholeDotsNeverUnderTheReadersMinimum) {
  const double mm = twips_per_mm;
  const struct {
    double x;
    int dpi, n;
  } cases[] = {
      {20, 300, 4},         {20, 600, 8},           {20, 1200, 17},       {20, 72, 1},
      {0.25 * mm, 300, 3},  {0.25 * mm, 600, 6},    {0.191 * mm, 300, 3}, // 2.26 dots: raised
      {0.191 * mm, 600, 5}, {0.191 * mm, 1200, 10}, {0.191 * mm, 72, 1},  {0.5 * mm, 203, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " twips at " << c.dpi << " dpi");
    EXPECT_EQ(narrow_dots(c.x, c.dpi), c.n);
    label_look look;
    look.x = c.x;
    // On a printer the width really laid is the whole dots turned back into twips: 20 twips at 300
    // dpi become 4 dots, or 19.2 twips. A PDF keeps the 20.
    EXPECT_DOUBLE_EQ(laid_x(look, label_medium::printer(c.dpi, c.dpi)), c.n * 1440.0 / c.dpi);
    EXPECT_DOUBLE_EQ(laid_x(look, label_medium::pdf()), c.x);
  }
}

TEST(LabelPlacement, ExactBarsAreModulesTimesXCentredInTheirLabel) {
  for (const double x_mm : {0.353, 0.25, 0.191}) {
    SCOPED_TRACE(x_mm);
    label_look look;
    look.x = x_mm * twips_per_mm;
    look.bar_height = 10 * twips_per_mm;
    const label_page page = page_of("L7160", list_of(numbered(21)), look, label_medium::pdf());
    for (const filled_label& l : page.labels) {
      ASSERT_FALSE(l.blank());
      const exact_shapes s = place_exact(l, look);
      ASSERT_EQ(s.bars.size(), l.symbol.bars.size());
      const double left = s.bars.front().left;
      for (std::size_t i = 0; i < s.bars.size(); ++i) {
        // first and count are in modules from the symbol's left edge, so positions are multiplied
        // out from there and no error adds up from bar to bar.
        EXPECT_NEAR(s.bars[i].left, left + l.symbol.bars[i].first * look.x, 1e-9);
        EXPECT_NEAR(s.bars[i].width, l.symbol.bars[i].count * look.x, 1e-9);
        EXPECT_NEAR(s.bars[i].height, look.bar_height, 1e-9);
      }
      const double right = s.bars.back().left + s.bars.back().width;
      EXPECT_NEAR((left + right) / 2, l.box.left + l.box.width / 2.0, 1e-6);
      // The outer bars span all the modules, so the symbol's modules include no white margin at
      // either side.
      EXPECT_NEAR(right - left, l.symbol.modules * look.x, 1e-6);
      EXPECT_NEAR(s.bars.front().top + look.bar_height / 2, l.box.top + l.box.height / 2.0, 1e-6);
      EXPECT_TRUE(s.lines.empty());
    }
  }
}

TEST(LabelPlacement, TheLineUnderTheBarsStaysUnderThemInsideTheLabel) {
  for (const double x : {20.0, 0.191 * twips_per_mm}) {
    SCOPED_TRACE(x);
    label_look look;
    look.x = x;
    // Both options are on, so the line must show the check character. Code 39 adds the values of
    // the characters modulo 43: A is 10 and 1 is 1, and 11 is B. The lower case a is raised by
    // plain_upper.
    look.options = {true, true};
    const label_page page = page_of("L7651", copies_of(u"a1", 1), look, label_medium::pdf());
    const filled_label& l = page.labels.at(0);
    const exact_shapes s = place_exact(l, look);
    ASSERT_EQ(s.lines.size(), 1u);
    const caption& c = s.lines[0];
    EXPECT_EQ(c.text, u"A1B"); // the check character too
    const double left = s.bars.front().left, bottom = s.bars.front().top + look.bar_height;
    const double right = s.bars.back().left + s.bars.back().width;
    // The bars are exact but the line is held to half a twip, room for rounding to a whole one.
    // The right edge is a sum of two such figures and gets a whole twip.
    EXPECT_NEAR(c.centre, (left + right) / 2, 0.5);
    EXPECT_NEAR(c.box.left, left, 0.5);
    EXPECT_NEAR(c.box.left + c.box.width, right, 1);
    EXPECT_GE(c.box.top, bottom);
    const label_caption_metrics m = caption_metrics(look);
    EXPECT_NEAR(c.size, m.size, 0.5);
    // The type shrinks with X below 20 twips and stops growing at 200 twips, which is 10 points.
    // At 0.191 mm, X is 10.83 twips and the size about 108.
    EXPECT_NEAR(c.size, std::min(200.0, 200 * x / 20), 0.5);
    EXPECT_LE(c.box.top + c.box.height, l.box.top + l.box.height);
    // Bars and line together are centred down the label, from the bars'
    // top to the line's baseline, where capitals and digits end.
    EXPECT_NEAR(s.bars.front().top + (look.bar_height + m.baseline) / 2,
                l.box.top + l.box.height / 2.0, 1e-6);
  }
}

TEST(LabelPlacement, OnDotsTheLineUnderTheBarsIsCentredOnThem) {
  label_look look;
  look.options.caption = true;
  const label_page page =
      page_of("L7160", copies_of(u"BIN 7", 1), look, label_medium::printer(300, 300));
  // The calibration shifts the page sideways by 6 dots (0.5 mm is 5.9 at 300 dpi). The line is
  // compared with the shifted bars, so this also shows that both move together.
  const dot_shapes s = page_on_dots(page, {0.5, 0});
  ASSERT_EQ(s.lines.size(), 1u);
  const caption& c = s.lines[0];
  const int left = s.bars.front().left, right = s.bars.back().right;
  const int bottom = s.bars.front().bottom;
  EXPECT_EQ(c.text, u"BIN 7");
  EXPECT_EQ(c.box.left, left);
  EXPECT_EQ(c.box.width, right - left);
  EXPECT_EQ(c.centre, (left + right) / 2);
  EXPECT_EQ(c.box.top, bottom + 4);                 // 20 twips
  EXPECT_EQ(c.baseline, bottom + 52);               // 250 twips
  EXPECT_EQ(c.size, 42);                            // 10 points
  EXPECT_EQ(c.box.top + c.box.height, bottom + 78); // 375 twips
  // Bars and line centred down the label, to the baseline: 104 + 52 dots
  // in 450.
  const int label_top = dots(page.labels[0].box.top, 300);
  EXPECT_EQ(s.bars.front().top, label_top + (450 - 104 - 52) / 2);
}

TEST(LabelPlacement, OnPrinterDotsEveryLabelDecodesToItsOwnText) {
  // Every bar and space n or 2n dots, the symbol centred on its label
  // within a dot, and zbar reads each label's crop as its own text.
  const struct {
    int dpi;
    double x;
    int n;
  } cases[] = {
      {300, 20, 4}, {600, 20, 8}, {600, 0.25 * twips_per_mm, 6}, {600, 0.191 * twips_per_mm, 5}};
  const label_template sheet = *find_template("L7160");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, X " << c.x << " twips");
    label_look look;
    look.x = c.x;
    const label_page page =
        page_of("L7160", list_of(numbered(21)), look, label_medium::printer(c.dpi, c.dpi));
    const dot_shapes shapes = page_on_dots(page);
    // The raster holds the whole page, so a bar that strays onto another label would turn up in
    // that label's crop.
    raster r(dots(page_width_twips(sheet), c.dpi), dots(page_height_twips(sheet), c.dpi));
    for (const dot_rect& d : shapes.bars)
      r.fill(d);
    for (const filled_label& l : page.labels) {
      SCOPED_TRACE(ascii(l.text.text));
      // The right and bottom edges are converted as positions on the page, not as a rounded width
      // added to a rounded corner, which could be a dot off.
      const dot_rect crop{dots(l.box.left, c.dpi), dots(l.box.top, c.dpi),
                          dots(l.box.left + l.box.width, c.dpi),
                          dots(l.box.top + l.box.height, c.dpi), 0};
      // Comparing the whole list demands exactly one reading: a missed symbol fails, and so does a
      // second one.
      EXPECT_EQ(r.decode(crop), std::vector<std::string>{ascii(l.text.text)});
      const int middle = (crop.top + crop.bottom) / 2;
      // The row pointer is moved to the crop's left edge, so runs.first counts from the label and
      // not from the page.
      const bar_runs runs = measure_row(r.row(middle) + crop.left, crop.right - crop.left);
      ASSERT_GE(runs.first, 0);
      int width = 0;
      for (int w : runs.widths) {
        EXPECT_TRUE(w == c.n || w == 2 * c.n) << w;
        width += w;
      }
      EXPECT_EQ(width, l.symbol.modules * c.n);
      const double label_centre = (crop.right - crop.left) / 2.0;
      EXPECT_NEAR(runs.first + width / 2.0, label_centre, 1.0);
    }
  }
}

TEST(LabelPlacement, ACalibrationMovesPrintedPagesExactlyAndNeverAPdf) {
  const label_look look;
  const label_page page =
      page_of("5160", list_of(numbered(30)), look, label_medium::printer(600, 600));
  const dot_shapes plain = page_on_dots(page);
  // The printer put the test page 1 mm right and 0.5 mm up: pages move back
  // by 24 dots left and 12 down at 600 dpi.
  const dot_shapes moved = page_on_dots(page, {1.0, -0.5});
  ASSERT_EQ(moved.bars.size(), plain.bars.size());
  ASSERT_FALSE(plain.bars.empty());
  for (std::size_t i = 0; i < plain.bars.size(); ++i) {
    const dot_rect& a = plain.bars[i];
    const dot_rect& b = moved.bars[i];
    // Both edges of a bar move by the same whole number of dots, so its width in dots cannot
    // change. Rounding each shifted edge anew could make bars a dot wider or narrower.
    EXPECT_EQ(b, (dot_rect{a.left - 24, a.top + 12, a.right - 24, a.bottom + 12, a.c}));
  }
  EXPECT_EQ(shift_dots(1.0, 600), -24);
  EXPECT_EQ(shift_dots(-0.5, 600), 12);
  EXPECT_EQ(shift_dots(0, 300), 0);
  // A page filled for a PDF has no dots; its exact shapes take no
  // calibration at all.
  const label_page pdf = page_of("5160", list_of(numbered(30)), look, label_medium::pdf());
  EXPECT_TRUE(page_on_dots(pdf, {1.0, 1.0}).bars.empty());
  EXPECT_EQ(page_exact(pdf).bars.size(), plain.bars.size());
}

TEST(LabelPlacement, TheStartPositionMovesTheFirstSymbolToItsLabel) {
  const label_look look;
  const label_template sheet = *find_template("L7160");
  const std::vector<layout::box> boxes = label_boxes(sheet);
  const label_page page = page_of("L7160", copies_of(u"A", 1), look, label_medium::pdf(), 8);
  const exact_shapes s = page_exact(page);
  ASSERT_FALSE(s.bars.empty());
  // Positions run along the rows from 1. With 3 columns the eighth has index 7: two full rows down
  // (7 / 3) and one column across (7 % 3).
  const layout::box& eighth = boxes[7]; // second row, second column
  for (const exact_rect& r : s.bars) {
    EXPECT_GE(r.left, eighth.left);
    EXPECT_LE(r.left + r.width, eighth.left + eighth.width);
    EXPECT_GE(r.top, eighth.top);
    EXPECT_LE(r.top + r.height, eighth.top + eighth.height);
  }
}

// The text is too long for the label. With start and stop there are 18 characters of 12 modules
// and 17 gaps, 233 modules; at 4 dots each that is 932 dots, while a 38.1 mm label has 450 at 300
// dpi.
TEST(LabelPlacement, ABlankLabelPaintsNothing) {
  const label_look look;
  const label_page page =
      page_of("L7651", copies_of(u"ABCDEFGHIJKLMNOP", 2), look, label_medium::printer(300, 300));
  ASSERT_EQ(page.blanks(), 2u);
  EXPECT_TRUE(page_exact(page).bars.empty());
  EXPECT_TRUE(page_on_dots(page).bars.empty());
}

namespace {

// On 5167's 1/2 in labels with the line under the bars, the default bars
// no longer start on the label's top edge: the ink, bars top to baseline,
// has as much white above as below, on the PDF and on printer dots.
TEST(LabelPlacement, OnALowLabelBarsAndLineStandCentredWithWhiteAbove) {
  code39::loadpatterns();
  label_look look;
  look.options.caption = true;
  // The caption is switched on before this call, because the default height is worked out from the
  // look it is given.
  look.bar_height = default_bar_height(*find_template("5167"), look);
  const label_caption_metrics m = caption_metrics(look);
  const label_page pdf = page_of("5167", copies_of(u"A1", 1), look, label_medium::pdf());
  const filled_label& l = pdf.labels.at(0);
  const exact_shapes s = place_exact(l, look);
  const double above = s.bars.front().top - l.box.top;
  const double below =
      l.box.top + l.box.height - (s.bars.front().top + look.bar_height + m.baseline);
  EXPECT_NEAR(above, below, 1e-6);
  EXPECT_GT(above, 2 * twips_per_mm); // 2.2 mm
  EXPECT_LE(s.lines.at(0).box.top + s.lines[0].box.height, l.box.top + l.box.height);
  for (const int dpi : {203, 300, 600}) {
    SCOPED_TRACE(dpi);
    const label_page p =
        page_of("5167", copies_of(u"A1", 1), look, label_medium::printer(dpi, dpi));
    const dot_shapes d = page_on_dots(p, {0, 0});
    // 720 twips is the label's height of half an inch. It is added before rounding, so that the
    // bottom is the nearest dot to the true edge.
    const int top = dots(p.labels[0].box.top, dpi), bottom = dots(p.labels[0].box.top + 720, dpi);
    EXPECT_GT(d.bars.front().top - top, 2 * dpi / 25.4);
    EXPECT_LE(d.lines.at(0).box.top + d.lines[0].box.height, bottom);
  }
}

} // namespace
