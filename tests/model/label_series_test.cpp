/*
 * Checks how a pattern with one number field in braces becomes a run of numbered texts, and how
 * label texts are drawn from copies, a list or such a series. A table of requests goes through
 * make_series, which gives either a series or a problem together with the number that did not fit.
 * The last test wraps each source as label_texts and reads entries back by index.
 */
#include "model/label_series.h"
#include "model/label_texts.h"

#include <gtest/gtest.h>

#include <limits>

TEST(LabelSeries, FillsItsFieldAndKnowsItsBounds) {
  constexpr long long most = std::numeric_limits<long long>::max();
  const struct {
    const char* row;
    // Braced in the order pattern, count, step, first number. A step left out is 1, and a first
    // number left out is read from the field.
    series_request request;
    series_problem problem;
    // This is the first number that does not fit, not the last one the count would reach: {99} six
    // times reports 100. Where the next number would pass 64 bits, as 1 + most does, the row
    // expects most itself.
    long long number; // the number out of the field, for overflow and below_zero
    std::vector<std::u16string> texts;
  } cases[] = {
      {"the field's digits give the width and the first number",
       {u"ART-{0001}", 3},
       series_problem::none,
       0,
       {u"ART-0001", u"ART-0002", u"ART-0003"}},
      {"a step", {u"{10}/B", 3, 5}, series_problem::none, 0, {u"10/B", u"15/B", u"20/B"}},
      {"a first number of its own",
       {u"T{000}", 2, 1, 7},
       series_problem::none,
       0,
       {u"T007", u"T008"}},
      {"down to zero", {u"{3}", 4, -1}, series_problem::none, 0, {u"3", u"2", u"1", u"0"}},
      {"up to the field's last number", {u"{98}", 2}, series_problem::none, 0, {u"98", u"99"}},
      {"text on both sides", {u"a{1}b", 1}, series_problem::none, 0, {u"a1b"}},
      {"the widest field",
       {u"{000000000000000001}", 1},
       series_problem::none,
       0,
       {u"000000000000000001"}},
      {"{99} and five more", {u"{99}", 6}, series_problem::overflow, 100, {}},
      {"{99} by steps of 5", {u"{99}", 2, 5}, series_problem::overflow, 104, {}},
      {"{0001} counted up to 9999", {u"ART-{0001}", 9999}, series_problem::none, 0, {}},
      {"{0001} counted one past 9999",
       {u"ART-{0001}", 10000 + 1},
       series_problem::overflow,
       10000,
       {}},
      {"a first number wider than the field",
       {u"{00}", 1, 1, 100},
       series_problem::overflow,
       100,
       {}},
      {"a negative first number", {u"{00}", 1, 1, -1}, series_problem::below_zero, -1, {}},
      {"below zero", {u"{5}", 7, -1}, series_problem::below_zero, -1, {}},
      {"a step past 64 bits",
       {u"{000000000000000001}", 2, most},
       series_problem::overflow,
       most,
       {}},
      {"a count past 64 bits",
       {u"{0}", std::numeric_limits<std::size_t>::max()},
       series_problem::overflow,
       10,
       {}},
      {"a count of 0", {u"ART-{0001}", 0}, series_problem::count_zero, 0, {}},
      {"a step of 0", {u"ART-{0001}", 5, 0}, series_problem::step_zero, 0, {}},
      {"no field", {u"ART-0001", 5}, series_problem::no_field, 0, {}},
      {"two fields", {u"{1}-{2}", 5}, series_problem::two_fields, 0, {}},
      {"an empty field", {u"ART-{}", 5}, series_problem::bad_field, 0, {}},
      {"letters in the field", {u"ART-{n}", 5}, series_problem::bad_field, 0, {}},
      {"an unclosed field", {u"ART-{0001", 5}, series_problem::bad_field, 0, {}},
      {"a closing brace alone", {u"ART-0001}", 5}, series_problem::bad_field, 0, {}},
      {"braces the wrong way", {u"}1{", 5}, series_problem::bad_field, 0, {}},
      {"a stray brace after the field", {u"{1}}", 5}, series_problem::bad_field, 0, {}},
      {"19 digits", {u"{0000000000000000001}", 1}, series_problem::field_too_wide, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const series_result r = make_series(c.request);
    EXPECT_EQ(r.problem, c.problem);
    // A series is there exactly when there is no problem; the checks below dereference it, so a
    // mismatch has to end the test.
    ASSERT_EQ(r.series.has_value(), c.problem == series_problem::none);
    if (!r.series) {
      EXPECT_EQ(r.number, c.number);
      continue;
    }
    EXPECT_EQ(r.series->size(), c.request.count);
    // Only the texts a row lists are compared, so the row counting to 9999 checks the size alone.
    // A row must not list more texts than its count.
    for (std::size_t i = 0; i < c.texts.size(); ++i)
      EXPECT_EQ(r.series->text(i), c.texts[i]);
  }
}

TEST(LabelSeries, TheLastNumberFillsTheField) {
  const series_result r = make_series({u"ART-{0001}", 9999});
  ASSERT_TRUE(r.series);
  // Index 9998 is the 9999th text: 1 + 9998 = 9999, the largest number four digits hold.
  EXPECT_EQ(r.series->text(9998), u"ART-9999");
  EXPECT_EQ(r.series->width(), 4);
}

TEST(LabelTexts, SourcesGiveTheirTextsNumberedFromOne) {
  const label_texts copies = copies_of(u"A1", 3);
  EXPECT_EQ(copies.source, text_source::copies);
  ASSERT_EQ(copies.count, 3u);
  EXPECT_EQ(copies.at(2), (label_text{3, u"A1", true}));

  // A list keeps the numbers its entries came with, here 4 and 5, and also keeps an entry with an
  // empty text.
  const label_texts list = list_of({{4, u"X", true}, {5, u"", false}});
  EXPECT_EQ(list.source, text_source::list);
  ASSERT_EQ(list.count, 2u);
  EXPECT_EQ(list.at(1), (label_text{5, u"", false}));

  const label_texts series = series_of(*make_series({u"S{01}", 2}).series);
  EXPECT_EQ(series.source, text_source::series);
  EXPECT_EQ(series.at(1), (label_text{2, u"S02", true}));

  // The count runs from the start label to the end of the sheet, both included: 21 - 1 + 1 = 21. A
  // start of 0 or past the last label gives 0.
  EXPECT_EQ(copies_to_fill(21, 1), 21u);
  EXPECT_EQ(copies_to_fill(21, 21), 1u);
  EXPECT_EQ(copies_to_fill(21, 22), 0u);
  EXPECT_EQ(copies_to_fill(21, 0), 0u);
}
