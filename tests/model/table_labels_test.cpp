/*
 * Follows a table record from template text to a placed label. Templates are read against one
 * shared header and filled by column position, label_of_record gathers the results into a
 * label_text, and one_label lays a single such text out on a sheet, loading the patterns first.
 * The layout tests then measure the page's bars and lines, as exact shapes in twips or as printer
 * dots.
 */
#include "code39/patterns.h"
#include "model/builtin_templates.h"
#include "model/label_lines.h"
#include "model/label_placement.h"
#include "model/table_labels.h"
#include "support/upper_casings.h"

#include <gtest/gtest.h>

namespace {

// Records in these tests follow this order: value 0 is Codice, value 3 the Lotto. The spaces
// around the last name make the lookup prove that it trims the header as well as the text in
// braces.
const std::vector<std::u16string> header{u"Codice", u"Reparto", u"Numero", u" Lotto "};

// EXPECT_TRUE records a failed read but lets the test run on, so the first-column fallback gives
// the caller a template to use in place of an empty optional.
field_template read_or_fail(const char16_t* text) {
  std::u16string unknown;
  std::optional<field_template> t = field_template::read(text, header, unknown);
  EXPECT_TRUE(t) << "unknown: " << std::string(unknown.begin(), unknown.end());
  return t.value_or(field_template::first_column());
}

TEST(FieldTemplate, FieldsInBracesAndLiteralTextAround) {
  const std::vector<std::u16string> record{u"A1", u"MAG", u"7", u"L42"};
  const struct {
    const char16_t* text;
    const char16_t* filled;
  } cases[] = {
      {u"{Codice}", u"A1"},
      {u"{Reparto}-{Numero}", u"MAG-7"},
      {u"Lotto {Lotto}", u"Lotto L42"}, // the header's spaces left out
      {u"{ Lotto }!", u"L42!"},
      {u"no fields", u"no fields"},
      {u"", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_or_fail(c.text).fill(record), c.filled);
}

TEST(FieldTemplate, AnUnknownFieldOrAnUnclosedBraceIsNamed) {
  // An unknown field is named without its braces, Codic, while an unclosed one keeps its opening
  // brace, {Lotto, which tells the two faults apart.
  const struct {
    const char16_t* text;
    const char16_t* unknown;
  } cases[] = {{u"{Codic}", u"Codic"}, {u"Lotto {Lotto", u"{Lotto"}, {u"{}", u""}};
  for (const auto& c : cases) {
    // Preset to a mark that no case expects: for {} the reported name is empty, and only a changed
    // value shows that read assigned it.
    std::u16string unknown = u"?";
    EXPECT_FALSE(field_template::read(c.text, header, unknown));
    EXPECT_EQ(unknown, c.unknown);
  }
}

TEST(TableLabels, EmptyFieldsLeaveNoBlankLineAndShortRecordsReadEmpty) {
  table_fields fields;
  // The width a record is held against, 4 here: six values whose last two are empty pass, five
  // with a filled fifth do not.
  fields.columns = header.size();
  fields.code = read_or_fail(u"{Reparto}-{Numero}");
  fields.lines = {read_or_fail(u"Lotto {Lotto}"), read_or_fail(u"{Codice}"),
                  read_or_fail(u"fisso")};
  const label_text full = label_of_record(fields, 3, {u"A1", u"MAG", u"7", u"L42"});
  EXPECT_EQ(full.number, 3u);
  EXPECT_EQ(full.text, u"MAG-7");
  EXPECT_EQ(full.lines, (std::vector<std::u16string>{u"Lotto L42", u"A1", u"fisso"}));
  // Two values of four: Numero reads empty, which leaves MAG- with its hyphen. The Lotto line goes
  // altogether, literal word included, because its field is empty; fisso has no field and stays.
  const label_text short_record = label_of_record(fields, 4, {u"", u"MAG"});
  EXPECT_EQ(short_record.text, u"MAG-");
  EXPECT_EQ(short_record.lines, (std::vector<std::u16string>{u"fisso"}));
  // Trailing separators carry nothing; a surplus value is a fault.
  EXPECT_EQ(label_of_record(fields, 5, {u"A", u"B", u"C", u"D", u"", u""}).fault,
            record_fault::none);
  const label_text surplus = label_of_record(fields, 6, {u"A", u"B", u"C", u"D", u"E"});
  EXPECT_EQ(surplus.fault, record_fault::surplus_fields);
  EXPECT_EQ(surplus.fields, 5u);
  // A line break in a field is a space on the label.
  EXPECT_EQ(label_of_record(fields, 7, {u"A1", u"", u"", u"L\n42"}).lines.front(), u"Lotto L 42");
}

label_page one_label(std::vector<std::u16string> lines, const label_medium& medium = {}) {
  code39::loadpatterns();
  label_text t{1, u"A1", true};
  t.lines = std::move(lines);
  label_look look;
  look.text_lines = 3;
  const label_template sheet = *find_template("L7160");
  // Taken once text_lines is set, since the default height gives up room for that many lines, even
  // when a test passes fewer.
  look.bar_height = default_bar_height(sheet, look);
  return fill_page(sheet, list_of({t}, text_source::table), 1, 0, look, medium, plain_upper);
}

TEST(TableLabels, LinesAndSymbolCentredTogetherWithinTheMargins) {
  for (const label_medium medium : {label_medium::pdf(), label_medium::printer(300, 300)}) {
    const label_page page = one_label({u"Vite M4 acciaio", u"Caff\u00E8"}, medium);
    ASSERT_FALSE(page.labels[0].blank());
    const layout::box b = page.labels[0].box;
    const int k = medium.exact() ? 1 : 300;
    // Boxes are in twips and printer shapes in dots, so 1440 twips become 300 dots; exact shapes
    // are compared in twips as they are.
    const auto scaled = [&](double twips) { return medium.exact() ? twips : twips * k / 1440; };
    const exact_shapes exact = page_exact(page);
    const dot_shapes on_dots = page_on_dots(page);
    const std::vector<caption>& lines = medium.exact() ? exact.lines : on_dots.lines;
    ASSERT_EQ(lines.size(), 2u);
    double bars_top = 0;
    if (medium.exact())
      bars_top = exact.bars.front().top;
    else
      bars_top = on_dots.bars.front().top;
    const double block_bottom = lines.back().box.top + lines.back().box.height;
    // Centred down: as much white above the bars as below the last line.
    EXPECT_NEAR(bars_top - scaled(b.top), scaled(b.top + b.height) - block_bottom, 2);
    for (const caption& c : lines) {
      EXPECT_NEAR(c.centre, scaled(b.left + b.width / 2.0), 1);
      EXPECT_GE(c.box.left, scaled(b.left + line_layout::margin) - 1);
      EXPECT_LE(c.box.left + c.box.width, scaled(b.left + b.width - line_layout::margin) + 1);
      EXPECT_GE(c.box.top, bars_top);
    }
    EXPECT_EQ(lines[0].text, u"Vite M4 acciaio");
  }
}

TEST(TableLabels, ALongLineIsSetSmallerThenLeavesTheLabelBlank) {
  // L7160 is 63.5 mm across: 10 points hold about 36 letters, 6 points 60.
  const label_page fits = one_label({std::u16string(30, u'a')});
  EXPECT_EQ(fits.labels[0].line_sizes, std::vector<int>{line_layout::size});
  // 50 letters lie between the 36 that 10 points hold and the 60 that 6 points hold, so a smaller
  // size is found; 80 below are past both.
  const label_page smaller = one_label({std::u16string(50, u'a')});
  ASSERT_FALSE(smaller.labels[0].blank());
  EXPECT_LT(smaller.labels[0].line_sizes[0], line_layout::size);
  EXPECT_GE(smaller.labels[0].line_sizes[0], line_layout::least);
  // The first line would fit, but one line too wide blanks the whole label, bars included. The
  // problem's line number counts from 0, so the second line is 1.
  const label_page blank = one_label({u"ok", std::u16string(80, u'a')});
  EXPECT_EQ(blank.labels[0].problem, label_problem::line_too_wide);
  EXPECT_EQ(blank.labels[0].line, 1u);
  EXPECT_TRUE(page_exact(blank).bars.empty());
  EXPECT_TRUE(page_exact(blank).lines.empty());
  const label_page unshown = one_label({u"\u4E2D"});
  EXPECT_EQ(unshown.labels[0].problem, label_problem::line_unshown);
  EXPECT_EQ(unshown.labels[0].character, U'\u4E2D');
}

TEST(TableLabels, BarsLeaveRoomForTheLinesAndNothingChangesWithoutThem) {
  const label_template small = *find_template("L7651"); // 21.2 mm tall
  label_look look;
  EXPECT_EQ(default_bar_height(small, look), 500);
  // The sheet is unchanged: its 21.2 mm, about 1202 twips, hold 500 of bars until three line
  // pitches and two margins come off.
  look.text_lines = 3;
  EXPECT_LT(default_bar_height(small, look), 500);
  const double label_height = label_boxes(small).front().height;
  EXPECT_DOUBLE_EQ(default_bar_height(small, look),
                   label_height - 3 * line_layout::pitch - 2 * line_layout::margin);
}

} // namespace
