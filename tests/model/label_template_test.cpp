/*
 * Checks the label sheets, both the built-in ones found by name and those a user describes in a
 * line of text. For built-in sheets, label_boxes is compared with figures written out a second
 * time here, in millimetres, and with a few worked out in twips. check_sheet is tried on copies of
 * a good sheet, each changed in one respect, and label_boxes must give nothing for a sheet it
 * refuses. parse_custom_sheet must either return a sheet or say what stopped it: a part it could
 * not read, or a sheet that cannot be laid out.
 */
#include "model/builtin_templates.h"
#include "model/custom_sheet.h"
#include "model/label_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr double inch = 25.4;

// The makers' figures as the source comments cite them, written again here
// so that a slip in the table of sheets shows: page, grid, label, first
// label's corner, pitch, in millimetres.
struct cited {
  const char* name;
  double page_w, page_h;
  int columns, rows;
  // The pitch runs from one label's edge to the same edge of the next, so it includes the gap: on
  // L7160, 66.04 less 63.5 leaves 2.54 mm between columns.
  double w, h, left, top, pitch_x, pitch_y;
};

// A sheet added to the built-in ones needs a row here too, or the count at the end of the first
// test fails.
const cited makers[] = {
    {"L7160", 210, 297, 3, 7, 63.5, 38.1, 7.21, 15.15, 66.04, 38.1},
    {"L7159", 210, 297, 3, 8, 63.5, 33.9, 7.21, 12.9, 66.04, 33.9},
    {"L7161", 210, 297, 3, 6, 63.5, 46.6, 7.21, 8.8, 66.04, 46.6},
    {"L7163", 210, 297, 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6, 38.1},
    {"L7651", 210, 297, 5, 13, 38.1, 21.2, 4.67, 10.7, 40.64, 21.2},
    {"L7173", 210, 297, 2, 5, 99.1, 57, 4.65, 6, 101.6, 57},
    {"5160", 8.5 * inch, 11 * inch, 3, 10, 2.625 * inch, 1 * inch, 0.1875 * inch, 0.5 * inch,
     2.75 * inch, 1 * inch},
    {"5161", 8.5 * inch, 11 * inch, 2, 10, 4 * inch, 1 * inch, 0.15625 * inch, 0.5 * inch,
     4.1875 * inch, 1 * inch},
    {"5163", 8.5 * inch, 11 * inch, 2, 5, 4 * inch, 2 * inch, 0.15625 * inch, 0.5 * inch,
     4.1875 * inch, 2 * inch},
    {"5167", 8.5 * inch, 11 * inch, 4, 20, 1.75 * inch, 0.5 * inch, 0.3 * inch, 0.5 * inch,
     2.05 * inch, 0.5 * inch},
    {"A4-2x4", 210, 297, 2, 4, 105, 74.25, 0, 0, 105, 74.25},
    {"A4-3x8", 210, 297, 3, 8, 70, 37.125, 0, 0, 70, 37.125},
};

// Rounds to the nearest twip: 7.21 mm is 408.76 and gives 409.
int twips(double mm) { return int(std::lround(mm * 1440 / 25.4)); }

} // namespace

TEST(LabelTemplates, EveryLabelStandsWhereItsMakerSays) {
  std::set<std::string> checked;
  for (const cited& c : makers) {
    SCOPED_TRACE(c.name);
    const auto t = find_template(c.name);
    // Stops the test here if the name is unknown, since t is dereferenced from here on.
    ASSERT_TRUE(t);
    // A set counts a sheet once even if the table names it twice, so a repeated row cannot hide
    // one left out.
    checked.insert(t->name);
    EXPECT_EQ(check_sheet(*t), sheet_problem::none);
    EXPECT_NEAR(t->page_width, c.page_w, 1e-9);
    EXPECT_NEAR(t->page_height, c.page_h, 1e-9);
    EXPECT_EQ(page_width_twips(*t), twips(c.page_w));
    EXPECT_EQ(page_height_twips(*t), twips(c.page_h));
    const std::vector<layout::box> boxes = label_boxes(*t);
    ASSERT_EQ(boxes.size(), std::size_t(c.columns * c.rows));
    for (int r = 0; r < c.rows; ++r)
      for (int col = 0; col < c.columns; ++col) {
        // Each position is added up in millimetres and rounded once. Adding a rounded pitch would
        // drift: on A4-3x8 the last row starts 7 x 37.125 mm down, 14733 twips, while 7 times the
        // rounded 2105 is 14735.
        const layout::box expected{twips(c.left + col * c.pitch_x), twips(c.top + r * c.pitch_y),
                                   twips(c.w), twips(c.h)};
        // Boxes run along each row from the left, then down. Start positions on a sheet count in
        // this order.
        EXPECT_EQ(boxes[std::size_t(r * c.columns + col)], expected)
            << "row " << r << " col " << col;
      }
    // Sheets are cut centred on the page: the margins agree side to side
    // (Avery's rounding leaves L7161 0.2 mm taller at the top).
    const double right = c.page_w - (c.left + (c.columns - 1) * c.pitch_x + c.w);
    const double bottom = c.page_h - (c.top + (c.rows - 1) * c.pitch_y + c.h);
    EXPECT_NEAR(right, c.left, 0.05);
    EXPECT_NEAR(bottom, c.top, 0.25);
  }
  // Every built-in sheet is in the table above.
  EXPECT_EQ(checked.size(), builtin_templates().size());
}

TEST(LabelTemplates, FiguresInTwipsAsPrinted) {
  // A few by hand: inch stock is exact in twips, millimetres round.
  const std::vector<layout::box> l7160 = label_boxes(*find_template("L7160"));
  // A box is left, top, width, height. The corner rounds (15.15 mm is 858.9 twips), but 63.5 mm is
  // 2.5 inches, exactly 3600, and the pitch of 66.04 mm is 2.6 inches, exactly 3744.
  EXPECT_EQ(l7160.front(), (layout::box{409, 859, 3600, 2160}));
  EXPECT_EQ(l7160.back(), (layout::box{409 + 2 * 3744, 859 + 6 * 2160, 3600, 2160}));
  const std::vector<layout::box> avery5160 = label_boxes(*find_template("5160"));
  EXPECT_EQ(avery5160.front(), (layout::box{270, 720, 3780, 1440}));
  // The second box is the next column, not the next row: 2.75 inches across is 3960 twips.
  EXPECT_EQ(avery5160[1], (layout::box{270 + 3960, 720, 3780, 1440}));
  EXPECT_EQ(avery5160.back(), (layout::box{270 + 2 * 3960, 720 + 9 * 1440, 3780, 1440}));
}

// Only case is forgiven. The name must be whole, without a stray space, and the sheet found
// carries its own spelling, not the one asked for.
TEST(LabelTemplates, FoundByNameInEitherCase) {
  EXPECT_EQ(find_template("l7160"), find_template("L7160"));
  EXPECT_EQ(find_template("a4-3X8")->name, "A4-3x8");
  EXPECT_FALSE(find_template("L716"));
  EXPECT_FALSE(find_template(""));
  EXPECT_FALSE(find_template("L7160 "));
}

TEST(LabelTemplates, SheetsThatCannotBeLaidOutAreNamed) {
  const label_template good = *find_template("L7160");
  const struct {
    const char* row;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*change)(label_template&);
    // Figures near a limit show which side they fall on. A left of 14.5 ends the last column at
    // 14.5 + 2 x 66.04 + 63.5 = 210.08 mm, just off the page, while a corner that makes it end at
    // 210 is accepted.
    sheet_problem expected;
  } cases[] = {
      {"as sold", [](label_template&) {}, sheet_problem::none},
      {"no columns", [](label_template& t) { t.columns = 0; }, sheet_problem::not_positive},
      {"negative corner", [](label_template& t) { t.left = -1; }, sheet_problem::not_positive},
      {"corner on the edge", [](label_template& t) { t.top = 0; }, sheet_problem::none},
      {"zero pitch", [](label_template& t) { t.pitch_y = 0; }, sheet_problem::not_positive},
      {"a page past A0", [](label_template& t) { t.page_height = 1300; },
       sheet_problem::page_too_large},
      {"1001 labels",
       [](label_template& t) {
         // 7 x 143 is 1001 labels. At 1 mm each they end 14.21 mm across and 144 mm down, well
         // inside the page, so their number is the only ground for refusal.
         t.columns = 7, t.rows = 143, t.label_width = t.pitch_x = 1, t.label_height = 1;
         t.pitch_y = 1, t.top = 1;
       },
       sheet_problem::too_many_labels},
      {"overlapping across", [](label_template& t) { t.pitch_x = 63.4; },
       sheet_problem::pitch_below_width},
      {"overlapping down", [](label_template& t) { t.pitch_y = 38; },
       sheet_problem::pitch_below_height},
      {"one row may have any pitch",
       [](label_template& t) {
         // A pitch of 1 mm is far below the label's height, but with a single row there is no next
         // label to overlap. It must still be above zero.
         t.rows = 1;
         t.pitch_y = 1;
       },
       sheet_problem::none},
      {"past the right edge", [](label_template& t) { t.left = 14.5; },
       sheet_problem::labels_off_right},
      {"past the bottom edge", [](label_template& t) { t.top = 30.4; },
       sheet_problem::labels_off_bottom},
      {"touching the right edge exactly",
       [](label_template& t) { t.left = 210 - 2 * 66.04 - 63.5; }, sheet_problem::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Each case changes a fresh copy, so no change carries over to the next.
    label_template t = good;
    c.change(t);
    EXPECT_EQ(check_sheet(t), c.expected);
    // label_boxes gives boxes exactly when check_sheet finds no problem, so an empty result means
    // a refused sheet.
    EXPECT_EQ(label_boxes(t).empty(), c.expected != sheet_problem::none);
  }
}

// The form is page, columns x rows, label size + left + top, and an optional pitch, parted by
// colons and in millimetres. A roll is only rotolo and a size. Signs, spaces and units inside a
// figure are refused.
TEST(CustomSheet, ReadsTheUsersOwnFigures) {
  const struct {
    const char* row;
    std::u16string argument;
    // At most one of part and problem is set in a row. Text that cannot be read names its part and
    // leaves the problem at none; text that reads well but gives an impossible sheet, such as zero
    // columns, does the opposite.
    custom_part part;
    sheet_problem problem;
    // Without a pitch the labels touch, so the pitch equals the label's size: 101.6 x 50.8 in the
    // Letter row. A roll is one label that fills its page, with its corner at 0, 0.
    label_template expected; // when read
  } cases[] = {
      {"L7160 by hand",
       u"A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1",
       custom_part::none,
       sheet_problem::none,
       {"A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1", "A4", 210, 297, 63.5, 38.1, 3, 7, 7.21, 15.15,
        66.04, 38.1}},
      {"decimal commas, lower case page, the times sign, no pitch",
       u"letter:2\u00D75:101,6x50,8+5+12,7",
       custom_part::none,
       sheet_problem::none,
       {"letter:2x5:101,6x50,8+5+12,7", "Letter", 215.9, 279.4, 101.6, 50.8, 2, 5, 5, 12.7, 101.6,
        50.8}},
      {"a page of its own size",
       u"100x150:1x1:90x140+5+5",
       custom_part::none,
       sheet_problem::none,
       {"100x150:1x1:90x140+5+5", "", 100, 150, 90, 140, 1, 1, 5, 5, 90, 140}},
      {"a roll: a label a page of its size",
       u"rotolo:101.6x50.8",
       custom_part::none,
       sheet_problem::none,
       {"rotolo:101.6x50.8", "", 101.6, 50.8, 101.6, 50.8, 1, 1, 0, 0, 101.6, 50.8, true}},
      {"a roll in capitals, decimal commas",
       u"Rotolo:57,5\u00D732",
       custom_part::none,
       sheet_problem::none,
       {"Rotolo:57,5x32", "", 57.5, 32, 57.5, 32, 1, 1, 0, 0, 57.5, 32, true}},
      {"a roll without its size", u"rotolo", custom_part::roll, sheet_problem::none, {}},
      {"a roll of one figure", u"rotolo:50", custom_part::roll, sheet_problem::none, {}},
      {"a roll and more", u"rotolo:50x25:1x1", custom_part::roll, sheet_problem::none, {}},
      {"a roll of no width", u"rotolo:0x25", custom_part::none, sheet_problem::not_positive, {}},
      {"nothing", u"", custom_part::form, sheet_problem::none, {}},
      {"two parts", u"A4:3x7", custom_part::form, sheet_problem::none, {}},
      {"five parts", u"A4:3x7:63.5x38.1+7+15:66x38:1", custom_part::form, sheet_problem::none, {}},
      {"unknown page", u"B5:3x7:63.5x38.1+7+15", custom_part::page, sheet_problem::none, {}},
      {"grid with a decimal",
       u"A4:3.5x7:63.5x38.1+7+15",
       custom_part::grid,
       sheet_problem::none,
       {}},
      {"grid without x", u"A4:21:63.5x38.1+7+15", custom_part::grid, sheet_problem::none, {}},
      {"no corner", u"A4:3x7:63.5x38.1", custom_part::label, sheet_problem::none, {}},
      {"the issue's comma form",
       u"A4:3x7:63.5x38.1:7.21,15.15:66.04x38.1",
       custom_part::form,
       sheet_problem::none,
       {}},
      {"a sign", u"A4:3x7:63.5x38.1+-7+15", custom_part::label, sheet_problem::none, {}},
      {"a space", u"A4:3x7:63.5 x38.1+7+15", custom_part::label, sheet_problem::none, {}},
      {"a unit", u"A4:3x7:63.5mmx38.1+7+15", custom_part::label, sheet_problem::none, {}},
      {"bad pitch", u"A4:3x7:63.5x38.1+7+15:66.04", custom_part::pitch, sheet_problem::none, {}},
      {"a lone point", u"A4:3x7:63.x38.1+7+15", custom_part::label, sheet_problem::none, {}},
      {"zero columns",
       u"A4:0x7:63.5x38.1+7+15",
       custom_part::none,
       sheet_problem::not_positive,
       {}},
      {"zero width", u"A4:3x7:0x38.1+7+15", custom_part::none, sheet_problem::not_positive, {}},
      {"labels past the page",
       u"A4:3x7:70x38.1+7.21+15.15",
       custom_part::none,
       sheet_problem::labels_off_right,
       {}},
      {"labels past the bottom",
       u"A4:3x8:63.5x38.1+7.21+15.15:66.04x38.1",
       custom_part::none,
       sheet_problem::labels_off_bottom,
       {}},
      {"pitch below the label",
       u"A4:3x7:63.5x38.1+7.21+15.15:60x38.1",
       custom_part::none,
       sheet_problem::pitch_below_width,
       {}},
      {"a huge page",
       u"5000x5000:1x1:10x10+0+0",
       custom_part::none,
       sheet_problem::page_too_large,
       {}},
      {"too many labels",
       u"A3:100x100:1x1+0+0",
       custom_part::none,
       sheet_problem::too_many_labels,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const custom_sheet parsed = parse_custom_sheet(c.argument);
    EXPECT_EQ(parsed.bad_part, c.part);
    EXPECT_EQ(parsed.problem, c.problem);
    const bool read = c.part == custom_part::none && c.problem == sheet_problem::none;
    // The sheet is there only if both stages passed. This must stop the test on a mismatch, as the
    // sheet is dereferenced below.
    ASSERT_EQ(parsed.sheet.has_value(), read);
    if (!read)
      continue;
    const label_template& t = *parsed.sheet;
    const label_template& e = c.expected;
    // The name is the user's own text, with its case and decimal commas, except that the times
    // sign becomes a plain x.
    EXPECT_EQ(t.name, e.name);
    // A page known by name gets its proper spelling, so letter gives Letter. A page given by its
    // size, or a roll, has an empty name here.
    EXPECT_EQ(t.page, e.page);
    EXPECT_EQ(t.columns, e.columns);
    EXPECT_EQ(t.rows, e.rows);
    EXPECT_EQ(t.roll, e.roll);
    // The first entry spells out std::pair so that the list's type can be deduced; the others
    // follow it. The figures are compared with a tolerance because they are decimals read from
    // text.
    for (auto [got, want] : {std::pair{t.page_width, e.page_width},
                             {t.page_height, e.page_height},
                             {t.label_width, e.label_width},
                             {t.label_height, e.label_height},
                             {t.left, e.left},
                             {t.top, e.top},
                             {t.pitch_x, e.pitch_x},
                             {t.pitch_y, e.pitch_y}})
      EXPECT_NEAR(got, want, 1e-9);
  }
}

TEST(CustomSheet, TheSameFiguresAsTheBuiltInSheetGiveItsLabels) {
  const custom_sheet own = parse_custom_sheet(u"A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1");
  ASSERT_TRUE(own.sheet);
  // Compared in whole twips without a tolerance: the same millimetres must round to the same
  // boxes, in the same order.
  EXPECT_EQ(label_boxes(*own.sheet), label_boxes(*find_template("L7160")));
}
