/*
 * Checks which symbol settings a label can carry, and the print figures reported for labels once
 * they are filled. Looks come from look_of, lengths are in twips, and a default look or medium
 * stands for the window's symbol and output without printer dots. The look tests need only a sheet
 * and a look, while the quality tests judge labels built by label_holding, which draws the symbol
 * but runs no fit check. The two halves meet in the module count: a text of n characters takes 13
 * x (n + 2) - 1 modules, and widths, quiet zones and least heights follow from it.
 */
#include "code39/patterns.h"
#include "model/builtin_templates.h"
#include "model/custom_sheet.h"
#include "model/label_look.h"
#include "model/print_quality.h"
#include "support/recording_surface.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// 1440 twips and 25.4 mm both make an inch, so 1 mm is about 56.69 twips.
constexpr double twips_per_mm = 1440 / 25.4;

// Fields not set here keep label_look's defaults, so the check character stays as a default look
// has it.
label_look look_of(double x, double height, bool caption = false) {
  label_look l;
  l.x = x;
  l.bar_height = height;
  l.options.caption = caption;
  return l;
}

// The pattern table must be loaded before the symbol is drawn. The label's problem keeps its
// default whatever the text, so a test that wants a blank label has to set it by hand.
filled_label label_holding(const std::u16string& text, const layout::box& box,
                           const label_look& look) {
  code39::loadpatterns();
  filled_label l;
  l.box = box;
  l.text = {1, text, true};
  l.symbol = label_symbol_of(text, plain_upper, look.options);
  return l;
}

} // namespace

TEST(LabelLook, WhatALabelCanHoldIsChecked) {
  const struct {
    const char* row;
    // Either a built-in template's name or a custom sheet's description.
    const char* sheet;
    label_look look;
    label_medium medium;
    // One problem is reported even where two apply: bars of 1.5 mm on a 1.5 mm label are under the
    // 2 mm minimum too, but the label is what gets named, since no bar height could suit it.
    look_problem expected;
  } cases[] = {
      {"the window's symbol", "L7160", {}, {}, look_problem::none},
      {"the smallest X", "L7160", look_of(0.191 * twips_per_mm, 500), {}, look_problem::none},
      {"under the smallest X",
       "L7160",
       look_of(0.19 * twips_per_mm, 500),
       {},
       look_problem::x_too_small},
      {"start and stop wider than the label",
       "L7651",
       look_of(1.0 * twips_per_mm, 500),
       {},
       look_problem::x_too_wide},
      {"start and stop just fit", "L7651", look_of(2160.0 / 45, 500), {}, look_problem::none},
      {"start and stop fit", "L7651", look_of(47, 500), {}, look_problem::none},
      {"...but not on 203-dpi dots: 7 dots, 49.7 twips", "L7651", look_of(47, 500),
       label_medium::printer(203, 203), look_problem::x_too_wide},
      {"no bars", "L7160", look_of(20, 0), {}, look_problem::height_too_low},
      {"bars of 0.001 mm",
       "L7160",
       look_of(20, 0.001 * twips_per_mm),
       {},
       look_problem::height_too_low},
      {"bars just under 2 mm",
       "L7160",
       look_of(20, 1.99 * twips_per_mm),
       {},
       look_problem::height_too_low},
      {"bars of 2 mm", "L7160", look_of(20, 2 * twips_per_mm), {}, look_problem::none},
      {"a 7 mm label with the line under the bars",
       "A4:1x1:200x7+0+10",
       look_of(20, 0.39 * twips_per_mm, true),
       {},
       look_problem::label_too_low},
      {"a 1.5 mm label",
       "A4:1x1:200x1.5+0+10",
       look_of(20, 1.5 * twips_per_mm),
       {},
       look_problem::label_too_low},
      {"as tall as the label", "L7160", look_of(20, 2160), {}, look_problem::none},
      {"taller than the label", "L7160", look_of(20, 2161), {}, look_problem::height_too_big},
      {"the window's bars and line on a 1/2 in label",
       "5167",
       look_of(20, 500, true),
       {},
       look_problem::height_too_big},
      {"the window's bars alone on it", "5167", look_of(20, 500), {}, look_problem::none},
      {"not a number", "L7160", look_of(std::nan(""), 500), {}, look_problem::x_too_small},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // A name that is not built in is parsed as a custom sheet. The rows' names are plain ASCII, so
    // widening them char by char gives the right UTF-16.
    const std::optional<label_template> sheet =
        find_template(c.sheet)
            ? find_template(c.sheet)
            : parse_custom_sheet(std::u16string(c.sheet, c.sheet + std::strlen(c.sheet))).sheet;
    ASSERT_TRUE(sheet);
    // Start and stop alone take 25 modules and the quiet zones 20, so a 2160-twip label allows an
    // X of 2160 / 45 = 48 twips. At 203 dpi an X of 47 becomes 7 dots, 49.7 twips, and 45 of those
    // pass 2160.
    EXPECT_EQ(check_look(*sheet, c.look, c.medium), c.expected);
  }
}

// The 5167 label is 720 twips high and the line takes 375 at an X of 20, leaving at most 345 for
// the bars. The default is lower still, 220, while the taller L7160 gets 500.
TEST(LabelLook, TheBarsTakeWhatTheLabelLeavesUnderTheLine) {
  const label_template avery5167 = *find_template("5167"), l7160 = *find_template("L7160");
  EXPECT_DOUBLE_EQ(max_bar_height(l7160, look_of(20, 500)), 2160);
  EXPECT_DOUBLE_EQ(max_bar_height(avery5167, look_of(20, 500, true)), 720 - 375);
  EXPECT_DOUBLE_EQ(default_bar_height(avery5167, look_of(20, 500, true)), 220);
  EXPECT_DOUBLE_EQ(default_bar_height(l7160, look_of(20, 500, true)), 500);
  // A narrower X shrinks the line: at 10 twips half of it.
  const label_caption_metrics half = caption_metrics(look_of(10, 500, true));
  EXPECT_DOUBLE_EQ(half.size, 100);
  // Half of 375; the depth is not rounded to whole twips.
  EXPECT_DOUBLE_EQ(half.depth, 187.5);
  const label_caption_metrics wide = caption_metrics(look_of(40, 500, true));
  EXPECT_DOUBLE_EQ(wide.size, 200); // never larger than the window's
}

TEST(PrintQuality, FiguresAndWhereTheyFallShort) {
  // Left, top, width and height in twips: 3600 is 63.5 mm and 5618 is 99.1 mm.
  const layout::box l7160{409, 859, 3600, 2160}, l7163{263, 859, 5618, 2160};
  const struct {
    const char* row;
    std::u16string text;
    layout::box box;
    label_look look;
    label_medium medium;
    // ART-0001 has 129 modules, 2580 twips at an X of 20. On 3600 twips that leaves 510 a side,
    // 8.99 mm, against a least quiet zone of ten X. The least height is 15% of the symbol's width,
    // here 387 twips or 6.827 mm, but never under 6.35 mm, which is what the single A gets.
    print_quality expected;
  } cases[] = {
      {"the window's symbol in a PDF",
       u"ART-0001",
       l7160,
       {},
       {},
       {0.35278, 0, false, 2, false, 8.99, 3.528, false, 8.819, 6.827, false}},
      {"on 300-dpi dots: n = 4 and the bars' 104 dots",
       u"ART-0001",
       l7160,
       {},
       label_medium::printer(300, 300),
       {0.33867, 4, false, 2, false, 9.905, 3.387, false, 8.805, 6.553, false}},
      {"a long symbol needs taller bars",
       u"ABCDEFGHIJKLMNOP",
       l7163,
       {},
       {},
       {0.35278, 0, false, 2, false, 8.449, 3.528, false, 8.819, 12.33, true}},
      {"a quiet zone cut short by a narrow label",
       u"ART-0001",
       {0, 0, 2800, 2160},
       look_of(20, 600),
       {},
       {0.35278, 0, false, 2, false, 1.94, 3.528, true, 10.583, 6.827, false}},
      {"an X under the readers' minimum",
       u"A",
       l7160,
       look_of(10, 500),
       {},
       {0.17639, 0, true, 2, false, 28.40, 1.764, false, 8.819, 6.35, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const auto q = quality_of(label_holding(c.text, c.box, c.look), c.look, c.medium);
    ASSERT_TRUE(q);
    const print_quality& e = c.expected;
    // The table's lengths are rounded, hence the tolerances. The dot count is exact, and 0 where
    // the medium has no dots.
    EXPECT_NEAR(q->x_mm, e.x_mm, 0.0005);
    EXPECT_EQ(q->x_dots, e.x_dots);
    EXPECT_EQ(q->x_low, e.x_low);
    // Wide bars and spaces are two modules, so rounding X to whole dots leaves the ratio at 2.
    EXPECT_DOUBLE_EQ(q->ratio, 2);
    EXPECT_FALSE(q->ratio_low);
    EXPECT_NEAR(q->quiet_zone_mm, e.quiet_zone_mm, 0.01);
    EXPECT_NEAR(q->quiet_zone_least_mm, e.quiet_zone_least_mm, 0.001);
    EXPECT_EQ(q->quiet_zone_low, e.quiet_zone_low);
    EXPECT_NEAR(q->height_mm, e.height_mm, 0.001);
    EXPECT_NEAR(q->height_least_mm, e.height_least_mm, 0.005);
    EXPECT_EQ(q->height_low, e.height_low);
  }
}

// The longest symbol stands in the middle, so judging only the first or the last label would fail
// here.
TEST(PrintQuality, APageIsJudgedByItsLongestSymbol) {
  label_page page;
  page.labels.push_back(label_holding(u"A", {0, 0, 5618, 2160}, {}));
  page.labels.push_back(label_holding(u"ABCDEFGHIJKLMNOP", {0, 2160, 5618, 2160}, {}));
  page.labels.push_back(label_holding(u"AB", {0, 4320, 5618, 2160}, {}));
  const auto q = page_quality(page);
  ASSERT_TRUE(q);
  EXPECT_TRUE(q->height_low);
  // 16 characters with start and stop make 18 x 13 - 1 = 233 modules. The least height is then 699
  // twips, more than the default bars' 500, though those are enough for both short texts.
  EXPECT_NEAR(q->height_least_mm, 0.15 * 233 * 20 * 25.4 / 1440, 1e-9);
  page.labels.clear();
  EXPECT_FALSE(page_quality(page));
  filled_label blank = label_holding(u"A#", {0, 0, 5618, 2160}, {});
  // Without bars there is nothing to measure, so a page holding only blank labels gives no
  // figures, like an empty one.
  blank.problem = label_problem::refused;
  page.labels.push_back(blank);
  EXPECT_FALSE(page_quality(page));
}
