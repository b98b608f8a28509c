#include "app/label_view.h"

#include "code39/patterns.h"
#include "messages/texts.h"
#include "model/utf8.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::u16string plain_upper(const std::u16string& s) {
  std::u16string out = s;
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z')
      c = char16_t(c - u'a' + u'A');
  return out;
}

std::size_t lines_of(const std::u16string& s) {
  return s.empty() ? 0 : std::size_t(std::count(s.begin(), s.end(), u'\n')) + 1;
}

struct asked {
  label_form form;
  std::size_t page = 0;
  int dpi = 0; // the printer's, 0 before one is found
  bool busy = false;
};

label_form series_of(std::u16string pattern, std::u16string count, std::u16string start = u"1") {
  label_form f;
  f.source = label_source::series;
  f.series = std::move(pattern);
  f.count = std::move(count);
  f.start = std::move(start);
  return f;
}

label_form with(label_form f, void (*change)(label_form&)) {
  change(f);
  return f;
}

} // namespace

// The labels dialog's state from what the user did, as both programs show
// it: which fields and buttons are enabled, the page line, the preview, the
// status and the problem, the height hint, the calibration.
TEST(LabelView, TheDialogsStateFromWhatTheUserDid) {
  code39::loadpatterns();
  const struct {
    const char* row;
    asked in;
    // What matters of the state.
    bool print, test_page, previous, next, copies, fill, series, calibration, problem;
    std::size_t page;
    const char16_t* page_line;
    int used;
    bool shown;
  } cases[] = {
      {"the first opening: copies of the window's text filling an L7160",
       {label_form{}},
       true,
       true,
       false,
       false,
       false,
       true,
       false,
       false,
       false,
       0,
       u"Pagina 1 di 1",
       0,
       true},
      {"a job on its way: nothing more to start",
       {label_form{}, 0, 300, true},
       false,
       false,
       false,
       false,
       false,
       true,
       false,
       true,
       false,
       0,
       u"Pagina 1 di 1",
       0,
       true},
      {"a series over two pages, the first",
       {series_of(u"A{01}", u"30")},
       true,
       true,
       false,
       true,
       false,
       false,
       true,
       false,
       false,
       0,
       u"Pagina 1 di 2",
       0,
       true},
      {"a page past the last turns to the last",
       {series_of(u"A{01}", u"30"), 7},
       true,
       true,
       true,
       false,
       false,
       false,
       true,
       false,
       false,
       1,
       u"Pagina 2 di 2",
       0,
       true},
      {"a start position uses labels of the first page only",
       {series_of(u"A{01}", u"30", u"5")},
       true,
       true,
       false,
       true,
       false,
       false,
       true,
       false,
       false,
       0,
       u"Pagina 1 di 2",
       4,
       true},
      {"copies typed: the count is the user's",
       {with(label_form{}, [](label_form& f) { f.fill = false; })},
       true,
       true,
       false,
       false,
       true,
       true,
       false,
       false,
       false,
       0,
       u"Pagina 1 di 1",
       0,
       true},
      {"a count that does not read: the problem, the bare sheet, no print",
       {series_of(u"A{01}", u"tanti")},
       false,
       true,
       false,
       false,
       false,
       false,
       true,
       false,
       true,
       0,
       u"",
       0,
       false},
      {"a custom sheet that does not read: no sheet at all, no test page",
       {with(label_form{},
             [](label_form& f) {
               f.sheet.clear();
               f.custom = u"90x";
             })},
       false,
       false,
       false,
       false,
       false,
       true,
       false,
       false,
       true,
       0,
       u"",
       0,
       false},
      {"a printer found: its calibration can be typed",
       {label_form{}, 0, 300},
       true,
       true,
       false,
       false,
       false,
       true,
       false,
       true,
       false,
       0,
       u"Pagina 1 di 1",
       0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const form_reading reading = read_form(c.in.form, u"A1", std::nullopt);
    const label_view v = view_of(
        {c.in.form, reading, c.in.page, c.in.dpi, c.in.dpi, c.in.dpi > 0, c.in.busy, plain_upper});
    EXPECT_EQ(v.print, c.print);
    EXPECT_EQ(v.test_page, c.test_page);
    EXPECT_EQ(v.previous, c.previous);
    EXPECT_EQ(v.next, c.next);
    EXPECT_EQ(v.copies, c.copies);
    EXPECT_EQ(v.fill, c.fill);
    EXPECT_EQ(v.series, c.series);
    EXPECT_EQ(v.calibration, c.calibration);
    EXPECT_EQ(v.problem, c.problem);
    EXPECT_EQ(v.page, c.page);
    EXPECT_EQ(utf8::encode(v.page_line), utf8::encode(c.page_line));
    EXPECT_EQ(v.used, c.used);
    EXPECT_EQ(v.shown.has_value(), c.shown);
    EXPECT_EQ(v.sheet.has_value(), c.test_page || c.in.busy);
    if (c.problem) {
      EXPECT_EQ(v.status, reading.problem);
      EXPECT_TRUE(v.quality.empty());
    } else {
      // The bars' height the sheet gives, as the field's hint, on both.
      EXPECT_EQ(utf8::encode(v.height_hint), "8,8");
      EXPECT_FALSE(v.quality.empty());
    }
  }
}

// Both programs name the same blank labels of a page, at most three, and
// count the rest; the quality lines are the printer's once it is found,
// with the marks below the recommendation.
TEST(LabelView, BlankLabelsNamedAndQualityMarkedAlike) {
  code39::loadpatterns();
  label_form wide;
  wide.source = label_source::list;
  wide.x = u"0,4"; // too wide for a 63.5 mm label but the first
  const form_reading reading =
      read_form(wide, u"",
                list_texts("A\nABCDEFGHI2\nABCDEFGHI3\nABCDEFGHI4\nABCDEFGHI5\n"
                           "ABCDEFGHI6\n"));
  ASSERT_TRUE(reading.run);
  const label_view v = view_of({wide, reading, 0, 0, 0, false, false, plain_upper});
  const std::string status = utf8::encode(v.status);
  EXPECT_NE(status.find("5 etichette restano vuote"), std::string::npos) << status;
  // The summary, the blank count, then three named.
  EXPECT_EQ(lines_of(v.status), 2 + blanks_named) << status;
  EXPECT_TRUE(v.print);

  label_form low = series_of(u"A{1}", u"3");
  low.height = u"5";
  const form_reading low_reading = read_form(low, u"", std::nullopt);
  const label_view before = view_of({low, low_reading, 0, 0, 0, false, false, plain_upper});
  const label_view at_300 = view_of({low, low_reading, 0, 300, 300, true, false, plain_upper});
  const auto marked = [](const label_view& view) {
    return std::any_of(view.quality.begin(), view.quality.end(),
                       [](const messages::quality_line& l) { return l.low; });
  };
  EXPECT_TRUE(marked(before));
  EXPECT_TRUE(marked(at_300));
  const auto says = [](const label_view& view, const std::string& words) {
    for (const messages::quality_line& l : view.quality)
      if (utf8::encode(l.text).find(words) != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(says(at_300, "300 dpi"));
  EXPECT_FALSE(says(before, "300 dpi"));
}

// Copies or a series whose first label is blank leave every label blank
// for the same reason (the window's "Codice a barre" on L7160's 63.5 mm):
// said once, at once, and nothing to print or export; a list and a table
// are judged line by line.
TEST(LabelView, ARunWithNoSymbolSaysWhyOnce) {
  code39::loadpatterns();
  label_form copies;
  const label_form series = series_of(u"ABCDEFGHIJKL{01}", u"30");
  const struct {
    const char* row;
    const label_form& form;
    std::u16string window_text;
    std::string said;
  } cases[] = {
      {"the window's text on L7160", copies, u"Codice a barre",
       "nessuna delle 21 etichette avrebbe un codice a barre: \u00ABCodice a barre\u00BB, il "
       "codice a barre \u00E8 largo 80,1 mm, l'etichetta 63,5 mm"},
      {"a series too wide", series, u"",
       "nessuna delle 30 etichette avrebbe un codice a barre: \u00ABABCDEFGHIJKL01\u00BB, il "
       "codice a barre"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const form_reading reading = read_form(c.form, c.window_text, std::nullopt);
    ASSERT_TRUE(reading.run);
    const label_view v = view_of({c.form, reading, 0, 0, 0, false, false, plain_upper});
    EXPECT_EQ(utf8::encode(v.status).rfind(c.said, 0), 0u) << utf8::encode(v.status);
    EXPECT_EQ(lines_of(v.status), 1u);
    EXPECT_TRUE(v.problem);
    EXPECT_FALSE(v.print);
    EXPECT_TRUE(v.test_page);
    ASSERT_TRUE(v.shown); // each label crossed on the preview
  }
  // A table's first record that cannot be drawn is its own label's: the
  // others are drawn, and the run prints.
  label_form table;
  table.source = label_source::table;
  table.table = u"t.csv";
  const form_reading reading =
      read_form(table, u"", std::nullopt, read_table_file("Codice\nA#\nB7\n"));
  ASSERT_TRUE(reading.run);
  const label_view v = view_of({table, reading, 0, 0, 0, false, false, plain_upper});
  ASSERT_TRUE(v.shown);
  ASSERT_EQ(v.shown->labels.size(), 2u);
  EXPECT_TRUE(v.shown->labels[0].blank());
  EXPECT_FALSE(v.shown->labels[1].blank());
  EXPECT_TRUE(v.print) << utf8::encode(v.status);
}

// A sheet typed that does not read: no sheet, and words in the preview's
// place, so that the last good sheet does not stay on screen.
TEST(LabelView, NoSheetIsShownAsNone) {
  label_form f;
  f.sheet.clear();
  f.custom = u"A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1";
  const label_view good =
      view_of({f, read_form(f, u"A1", std::nullopt), 0, 0, 0, false, false, plain_upper});
  EXPECT_TRUE(good.sheet);
  EXPECT_TRUE(good.no_sheet.empty());
  f.custom = u"A4:3x7:163.5x38.1+7.21+15.15:166.04x38.1";
  const form_reading bad = read_form(f, u"A1", std::nullopt);
  ASSERT_FALSE(bad.run);
  const label_view v = view_of({f, bad, 0, 0, 0, false, false, plain_upper});
  EXPECT_FALSE(v.sheet);
  EXPECT_FALSE(v.shown);
  EXPECT_EQ(v.no_sheet, texts::labels_no_sheet);
  EXPECT_FALSE(v.print);
}

// Pages turned from the keyboard: the page turner that greys hands the focus
// to the other one, never on to a button that prints; with both grey, to
// the form's first field.
TEST(LabelView, AGreyedPageTurnerHandsTheFocusToTheOther) {
  using t = page_turner;
  // 3 pages of L7160 (21 labels a page).
  const label_form three = series_of(u"P-{01}", u"60");
  const label_form one = series_of(u"P-{01}", u"5");
  const struct {
    const char* row;
    const label_form& form;
    std::size_t page;
    t focused, to;
  } cases[] = {
      {"next to the last page", three, 2, t::next, t::previous},
      {"next on a middle page", three, 1, t::next, t::next},
      {"previous to the first page", three, 0, t::previous, t::next},
      {"previous on a middle page", three, 1, t::previous, t::previous},
      {"a run of one page", one, 0, t::next, t::none},
      {"focus elsewhere", three, 2, t::none, t::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const form_reading reading = read_form(c.form, u"A1", std::nullopt);
    const label_view v = view_of({c.form, reading, c.page, 0, 0, false, false, plain_upper});
    EXPECT_EQ(focus_from(c.focused, v), c.to);
  }
}

// A table as the source: its own fields enabled and the copies' text not,
// its fields listed and offered as templates, and the preview's labels
// carrying the lines chosen; a field it lacks stops the form, named.
TEST(LabelView, ATablesFieldsListedAndItsLinesPreviewed) {
  code39::loadpatterns();
  const std::optional<table_file> table =
      read_table_file("Codice,Nome,Lotto\nA1,Vite M4,L7\nB2,Dado,\n");
  const struct {
    const char* row;
    std::u16string line1, line2;
    bool problem;
    std::vector<std::u16string> first_lines, second_lines;
  } cases[] = {
      {"no line chosen", u"", u"", false, {}, {}},
      {"two fields as two lines",
       u"{Nome}",
       u"Lotto {Lotto}",
       false,
       {u"Vite M4", u"Lotto L7"},
       {u"Dado"}},
      {"a field the table lacks", u"{Nome}", u"{Data}", true, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    label_form f;
    f.source = label_source::table;
    f.table = u"t.csv";
    f.lines[0] = c.line1;
    f.lines[1] = c.line2;
    const form_reading reading = read_form(f, u"", std::nullopt, table);
    const label_view v = view_of({f, reading, 0, 0, 0, false, false, plain_upper});
    EXPECT_TRUE(v.table);
    EXPECT_FALSE(v.text);
    EXPECT_FALSE(v.list);
    EXPECT_FALSE(v.series);
    EXPECT_EQ(utf8::encode(v.fields_line), "Campi: Codice, Nome, Lotto");
    EXPECT_EQ(v.choices, (std::vector<std::u16string>{u"{Codice}", u"{Nome}", u"{Lotto}"}));
    EXPECT_EQ(v.code_hint, u"{Codice}");
    EXPECT_EQ(v.problem, c.problem) << utf8::encode(v.status);
    EXPECT_EQ(v.print, !c.problem);
    if (c.problem) {
      EXPECT_NE(utf8::encode(v.status).find("Data"), std::string::npos);
      continue;
    }
    ASSERT_TRUE(v.shown);
    ASSERT_EQ(v.shown->labels.size(), 2u);
    EXPECT_EQ(v.shown->labels[0].text.lines, c.first_lines);
    EXPECT_EQ(v.shown->labels[1].text.lines, c.second_lines);
    EXPECT_EQ(v.shown->labels[0].line_sizes.size(), c.first_lines.size());
    EXPECT_FALSE(v.shown->labels[0].blank());
  }
  // The copies' text is the copies' own; no fields listed for another source.
  const label_form copies;
  const label_view v =
      view_of({copies, read_form(copies, u"A1", std::nullopt), 0, 0, 0, false, false, plain_upper});
  EXPECT_TRUE(v.text);
  EXPECT_FALSE(v.table);
  EXPECT_TRUE(v.fields_line.empty());
  EXPECT_TRUE(v.choices.empty());
  EXPECT_TRUE(v.code_hint.empty());
  // An empty Codice carries the first field, whatever its name: the hint says it.
  label_form skus;
  skus.source = label_source::table;
  skus.table = u"s.csv";
  const label_view sv =
      view_of({skus, read_form(skus, u"", std::nullopt, read_table_file("SKU;Nome\nX1;a\n")), 0, 0,
               0, false, false, plain_upper});
  EXPECT_EQ(sv.code_hint, u"{SKU}");
  ASSERT_TRUE(sv.shown);
  EXPECT_EQ(sv.shown->labels[0].text.text, u"X1");
}

// The printer's roll: a label a page of the printer's labels, nothing to
// print until a printer says their size.
TEST(LabelView, ThePrintersRollWaitsForItsMedia) {
  code39::loadpatterns();
  label_form roll = series_of(u"R{1}", u"3");
  roll.sheet = "rotolo";
  const printer_media four_by_two{5760, 2880};
  const form_reading before = read_form(roll, u"", std::nullopt);
  const label_view waiting = view_of({roll, before, 0, 0, 0, false, false, plain_upper});
  EXPECT_FALSE(waiting.print);
  EXPECT_FALSE(waiting.test_page);
  EXPECT_TRUE(waiting.problem);
  EXPECT_EQ(waiting.status, messages::roll_size_unknown());
  EXPECT_FALSE(waiting.sheet);

  const form_reading found = read_form(roll, u"", std::nullopt, std::nullopt, four_by_two);
  const label_view v = view_of({roll, found, 2, 203, 203, true, false, plain_upper, four_by_two});
  EXPECT_TRUE(v.print);
  EXPECT_TRUE(v.test_page);
  EXPECT_FALSE(v.problem);
  EXPECT_EQ(v.page, 2u);
  ASSERT_TRUE(v.sheet);
  EXPECT_TRUE(v.sheet->roll);
  EXPECT_NEAR(v.sheet->label_width, 101.6, 1e-9);
  ASSERT_TRUE(v.shown);
  EXPECT_EQ(v.shown->labels.size(), 1u);
}
