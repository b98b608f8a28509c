/*
 * Lays texts on label sheets and checks where each one lands, what its symbol holds and why a
 * label stays blank. A sheet_run first splits the texts into pages from a start position;
 * fill_sheets then makes all the pages and fill_page a single one by index. Start positions count
 * from 1, while label positions, page indexes and text indexes count from 0; page and text numbers
 * count from 1. A text that cannot be drawn still uses up its label, so later texts never move.
 */
#include "code39/patterns.h"
#include "model/builtin_templates.h"
#include "model/label_pages.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

namespace {

// The name must be a built-in one, as the result is dereferenced unchecked.
label_template sheet(const char* name) { return *find_template(name); }

// Numbers the texts from 1 in order and marks each as valid UTF-8; tests change single entries
// afterwards.
std::vector<label_text> numbered(const std::vector<std::u16string>& texts) {
  std::vector<label_text> out;
  for (const std::u16string& t : texts)
    out.push_back({out.size() + 1, t, true});
  return out;
}

// Loads the patterns before any symbol is drawn. Tests that call fill_page directly have to do
// this themselves.
std::vector<label_page> fill(const label_template& t, const label_texts& texts, int start,
                             const label_look& look = {},
                             const label_medium& medium = label_medium::pdf()) {
  code39::loadpatterns();
  return fill_sheets(t, texts, start, look, medium, plain_upper);
}

} // namespace

TEST(SheetRun, TextsFallFromTheStartPositionSheetAfterSheet) {
  const struct {
    int start;
    std::size_t texts;
    std::size_t pages;
    // One entry per page: the index of its first text, and how many texts it takes.
    std::vector<std::size_t> first_text, texts_on;
    // Zero-based, so start 5 gives 4 on the first page; every later page begins at 0.
    std::vector<int> first_position;
  } cases[] = {
      {1, 0, 0, {}, {}, {}},
      {1, 21, 1, {0}, {21}, {0}},
      {1, 22, 2, {0, 21}, {21, 1}, {0, 0}},
      {21, 1, 1, {0}, {1}, {20}},
      {21, 2, 2, {0, 1}, {1, 1}, {20, 0}},
      {5, 25, 2, {0, 17}, {17, 8}, {4, 0}},
      {5, 59, 3, {0, 17, 38}, {17, 21, 21}, {4, 0, 0}},
      {0, 5, 0, {}, {}, {}},
      {22, 5, 0, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << ", " << c.texts << " texts");
    // With start 5 the first sheet of 21 has 17 labels left, so 59 texts split into 17, 21 and 21
    // and exactly fill three pages, with no empty fourth.
    const sheet_run run(21, c.start, c.texts);
    EXPECT_EQ(run.start_valid(), c.start >= 1 && c.start <= 21);
    // Stops here on a mismatch, because the page count bounds the indexes into the row's vectors
    // below. An invalid start gives no pages, whatever the number of texts.
    ASSERT_EQ(run.pages(), c.pages);
    for (std::size_t p = 0; p < c.pages; ++p) {
      EXPECT_EQ(run.first_text(p), c.first_text[p]);
      EXPECT_EQ(run.texts_on(p), c.texts_on[p]);
      EXPECT_EQ(run.first_position(p), c.first_position[p]);
    }
  }
}

TEST(LabelPages, FillFromTheStartPositionOnTheSheetsOwnLabels) {
  // The reference keeps the returned copy alive until the test ends.
  const label_template& t = sheet("L7160");
  const std::vector<layout::box> boxes = label_boxes(t);
  std::vector<std::u16string> texts;
  for (int i = 1; i <= 25; ++i) {
    // Appended: GCC 12 at -O3 warns falsely (-Wrestrict) on operator+ here.
    std::u16string text = u"T";
    // 1 to 25 give B to Z, so every text differs and a swapped pair would show.
    text += char16_t(u'A' + i % 26);
    texts.push_back(text);
  }
  const std::vector<label_page> pages = fill(t, list_of(numbered(texts)), 5);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].number, 1u);
  EXPECT_EQ(pages[1].number, 2u);
  ASSERT_EQ(pages[0].labels.size(), 17u);
  ASSERT_EQ(pages[1].labels.size(), 8u);
  // Runs on across both pages, as the texts do.
  std::size_t n = 0;
  for (const label_page& page : pages)
    for (const filled_label& l : page.labels) {
      // Text 0 lands on position 4 of the first page; text 17, the first of the second page, on
      // position 0.
      const int expected_position = page.number == 1 ? int(n) + 4 : int(n) - 17;
      EXPECT_EQ(l.position, expected_position);
      EXPECT_EQ(l.box, boxes[std::size_t(l.position)]);
      EXPECT_EQ(l.text.number, n + 1);
      EXPECT_EQ(l.text.text, texts[n]);
      EXPECT_FALSE(l.blank());
      EXPECT_EQ(l.symbol.outcome.encoded, plain_upper(texts[n]));
      // "*TX*": four characters of 13 modules, less the last gap.
      EXPECT_EQ(l.symbol.modules, 4 * 13 - 1);
      ++n;
    }
  EXPECT_EQ(pages[0].blanks() + pages[1].blanks(), 0u);
}

TEST(LabelPages, ABlankLabelKeepsItsPlaceAndItsReason) {
  const label_template& t = sheet("L7651"); // 38.1 mm wide labels
  std::vector<label_text> lines =
      numbered({u"OK1", u"NO#", u"", u"ABCDEFGHIJ", u"OK5", std::u16string(87, u'A'), u"OK7"});
  // The text is empty as well, but bad UTF-8 is the reason that must be reported.
  lines[2].utf8 = false;
  // The number jumps from 7 to 9, which shows that a label carries its text's own number and not
  // one worked out from its place.
  lines.push_back({9, u"\u00DF", true}); // upper-cased alone stays, refused
  lines.push_back({10, u"", true});      // "**" would read as nothing
  const std::vector<label_page> pages = fill(t, list_of(lines), 2);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<filled_label>& l = pages[0].labels;
  ASSERT_EQ(l.size(), lines.size());
  // 87 characters would also be too wide for this label, but too long is the reason given.
  const label_problem expected[] = {
      label_problem::none,     label_problem::refused, label_problem::not_utf8,
      label_problem::too_wide, label_problem::none,    label_problem::too_long,
      label_problem::none,     label_problem::refused, label_problem::empty};
  for (std::size_t i = 0; i < l.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l[i].position, int(i) + 1); // every text on its own label, blank or not
    EXPECT_EQ(l[i].problem, expected[i]);
    EXPECT_EQ(l[i].text, lines[i]);
    // Bars are present exactly when the label is not blank, so even the text that is only too wide
    // leaves none behind.
    EXPECT_EQ(l[i].symbol.bars.empty(), l[i].blank());
  }
  EXPECT_EQ(pages[0].blanks(), 6u);
  // Counted from 1: the # is the third character of NO#.
  EXPECT_EQ(l[1].symbol.outcome.refused.at(0).position, 3u);
  EXPECT_EQ(l[5].characters, 87u);
  // Ten characters and the start and stop: 155 modules, 20 of quiet zone,
  // 20 twips each, against 38.1 mm.
  EXPECT_DOUBLE_EQ(l[3].needed, (12 * 13 - 1 + 20) * 20.0);
  EXPECT_EQ(l[3].box.width, 2160);
  EXPECT_EQ(l[7].text.number, 9u);
}

TEST(LabelPages, APrinterWholeDotsDecideWhatFits) {
  // X = 0.3 mm is 3.54 dots at 300 dpi: 4 dots, 0.339 mm. Twelve
  // characters (181 modules and 20 of quiet zone) then pass 63.5 mm.
  const label_template& t = sheet("L7160");
  label_look look;
  // About 17.01 twips. Without dots X is used as it is, and 201 modules take some 3419 of the
  // label's 3600 twips.
  look.x = 0.3 * 1440 / 25.4;
  const label_texts texts = copies_of(u"ABCDEFGHIJKL", 1);
  const label_page pdf = fill(t, texts, 1, look).at(0);
  const label_page printer = fill(t, texts, 1, look, label_medium::printer(300, 300)).at(0);
  EXPECT_EQ(pdf.labels.at(0).problem, label_problem::none);
  EXPECT_EQ(printer.labels.at(0).problem, label_problem::too_wide);
  // 804 dots, or 3859.2 twips, where the label has only 750 dots.
  EXPECT_DOUBLE_EQ(printer.labels.at(0).needed, 201 * 4 * 1440.0 / 300);
  // At 600 dpi 7 dots, 0.296 mm: it fits again.
  const label_page fine = fill(t, texts, 1, look, label_medium::printer(600, 600)).at(0);
  EXPECT_EQ(fine.labels.at(0).problem, label_problem::none);
}

TEST(LabelPages, BarsTallerThanTheLabelLeaveItBlank) {
  label_look look;
  look.options.caption = true;
  // The default bars of 500 twips and the line's 375 need 875, more than the label's 720.
  const std::vector<label_page> pages = fill(sheet("5167"), copies_of(u"A", 2), 1, look);
  ASSERT_EQ(pages.at(0).labels.size(), 2u);
  for (const filled_label& l : pages[0].labels) {
    EXPECT_EQ(l.problem, label_problem::too_tall);
    EXPECT_DOUBLE_EQ(l.needed, 500 + 375);
    EXPECT_EQ(l.box.height, 720);
  }
  // Low enough that bars and line stand centred, the line's box on the
  // label: 720 - 2 x 375 + 250.
  look.bar_height = default_bar_height(sheet("5167"), look);
  EXPECT_DOUBLE_EQ(look.bar_height, 220);
  EXPECT_EQ(fill(sheet("5167"), copies_of(u"A", 1), 1, look).at(0).blanks(), 0u);
}

TEST(LabelPages, CopiesFillTheRestOfTheSheet) {
  const label_template& t = sheet("L7160");
  // From position 3 to 21 there are 19 labels, zero-based 2 to 20, so the copies end with the
  // sheet.
  const std::vector<label_page> pages = fill(t, copies_of(u"BIN 7", copies_to_fill(21, 3)), 3);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].labels.size(), 19u);
  EXPECT_EQ(pages[0].labels.front().position, 2);
  EXPECT_EQ(pages[0].labels.back().position, 20);
  for (const filled_label& l : pages[0].labels)
    EXPECT_EQ(l.symbol.outcome.encoded, u"BIN 7");
}

TEST(LabelPages, ALongSeriesIsFilledOnePageAtATime) {
  code39::loadpatterns();
  const label_template& t = sheet("L7160");
  const label_texts texts = series_of(*make_series({u"ART-{000001}", 100000}).series);
  const sheet_run run(21, 1, texts.count);
  EXPECT_EQ(run.pages(), 4762u); // 4761 full sheets and 19 labels
  // Pages are asked for by zero-based index, so the last is the count less one, and none of the
  // pages before it has to be built.
  const label_page last = fill_page(t, texts, 1, run.pages() - 1, {}, {}, plain_upper);
  ASSERT_EQ(last.labels.size(), 19u);
  EXPECT_EQ(last.labels.back().text.text, u"ART-100000");
  EXPECT_EQ(last.labels.back().text.number, 100000u);
  EXPECT_EQ(last.labels.back().position, 18);
  const label_page middle = fill_page(t, texts, 1, 1000, {}, {}, plain_upper);
  // Page index 1000 follows 1000 full sheets, or 21000 texts, so it opens with number 21001,
  // padded to six digits.
  EXPECT_EQ(middle.labels.at(0).text.text, u"ART-021001");
}

TEST(LabelPages, TheOptionsGoIntoEverySymbol) {
  label_look look;
  look.options = {true, true};
  const label_page page = fill(sheet("L7160"), copies_of(u"code 39", 1), 1, look).at(0);
  const label_symbol& s = page.labels.at(0).symbol;
  // The character values 12, 24, 13, 14, 38, 3 and 9 add up to 113, and 113 mod 43 is 27, which is
  // R.
  EXPECT_EQ(s.outcome.encoded, u"CODE 39R");
  EXPECT_TRUE(s.caption);
  // Seven characters, the check character, start and stop make ten.
  EXPECT_EQ(s.modules, 10 * 13 - 1);
  // The bars alternate with spaces of one or two modules, from module 0.
  ASSERT_FALSE(s.bars.empty());
  EXPECT_EQ(s.bars.front().first, 0);
  // The last bar ends on the last module, so no gap trails the symbol.
  EXPECT_EQ(s.bars.back().first + s.bars.back().count, s.modules);
  for (std::size_t i = 0; i < s.bars.size(); ++i) {
    EXPECT_TRUE(s.bars[i].count == 1 || s.bars[i].count == 2);
    if (i > 0) {
      // From the end of the previous bar to the start of this one; 0 would mean two bars had run
      // together.
      const int space = s.bars[i].first - (s.bars[i - 1].first + s.bars[i - 1].count);
      EXPECT_TRUE(space == 1 || space == 2) << i;
    }
  }
}

TEST(LabelPages, AnInvalidStartOrSheetMakesNoPage) {
  EXPECT_TRUE(fill(sheet("L7160"), copies_of(u"A", 3), 0).empty());
  EXPECT_TRUE(fill(sheet("L7160"), copies_of(u"A", 3), 22).empty());
  // A copy of its own, so the built-in template stays as it was. With no columns the sheet has no
  // labels to fill, even from a valid start.
  label_template broken = sheet("L7160");
  broken.columns = 0;
  EXPECT_TRUE(fill(broken, copies_of(u"A", 3), 1).empty());
}
