/*
 * Takes the labels dialog's fields, all held as typed text, and checks that they become either a
 * run to print or one sentence saying what is wrong. The forms go through read_form together with
 * whatever the chosen source needs: the window's text, a list's lines, a table's records or the
 * printer's media. Other tests take a form to its kept fields and back, and a calibration to text
 * and back. A run is looked into only after a check that there is one, since a form that does not
 * read leaves it empty.
 */
#include "app/label_form.h"
#include "app/label_view.h"

#include "code39/patterns.h"
#include "messages/label_messages.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/utf8.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Sets the source along with the pattern and the count, and leaves the sheet, start and step at
// their defaults for a test to change.
label_form series_form(std::u16string pattern, std::u16string count) {
  label_form f;
  f.source = label_source::series;
  f.series = std::move(pattern);
  f.count = std::move(count);
  return f;
}

} // namespace

// The dialog's fields read the same way on both programs, each problem
// said with the field's own name.
TEST(LabelForm, FieldsReadAsARunOrSayWhatIsWrong) {
  code39::loadpatterns();
  {
    // The first time: copies of the window's text to fill an L7160.
    const form_reading r = read_form(label_form{}, u"A1", std::nullopt);
    ASSERT_TRUE(r.run) << std::string(r.problem.begin(), r.problem.end());
    EXPECT_EQ(r.run->sheet.name, "L7160");
    // Filling takes the count from the sheet: 3 columns by 7 rows give 21 copies, so the last one
    // is at index 20.
    EXPECT_EQ(r.run->texts.count, 21u);
    EXPECT_EQ(r.run->texts.at(20).text, u"A1");
    // Lengths in a run are in twips, 1440 to the inch: 20 is about 0.35 mm and 500 about 8.8 mm.
    EXPECT_DOUBLE_EQ(r.run->look.x, 20);
    EXPECT_DOUBLE_EQ(r.run->look.bar_height, 500);
    EXPECT_EQ(r.labels, 21);
  }
  {
    label_form f;
    f.start = u"5";
    // With filling off the count comes from the copies field, 40 here, and may run over several
    // pages.
    f.fill = false;
    f.copies = u"40";
    f.x = u"0,3";
    f.height = u"10.5";
    f.options = {true, true};
    const form_reading r = read_form(f, u"A1", std::nullopt);
    ASSERT_TRUE(r.run);
    EXPECT_EQ(r.run->start, 5);
    EXPECT_EQ(r.run->texts.count, 40u);
    // Starting at label 5 leaves 4 places unused, so 4 + 40 = 44 places are needed at 21 a page:
    // two full pages and 2 labels on a third.
    EXPECT_EQ(r.run->pages(), 3u);
    // Typed millimetres become twips, and a comma or a point serves for the decimals: x uses the
    // one and the height the other.
    EXPECT_DOUBLE_EQ(r.run->look.x, 0.3 * 1440 / 25.4);
    EXPECT_DOUBLE_EQ(r.run->look.bar_height, 10.5 * 1440 / 25.4);
    EXPECT_TRUE(r.run->look.options.caption);
  }
  {
    label_form f;
    f.sheet.clear();
    // A page of 100 x 50 mm with 2 columns and 1 row. Starting at the second label leaves one
    // place, so filling gives a count of 1.
    f.custom = u"100x50:2x1:45x40+4+5";
    f.fill = true;
    f.start = u"2";
    const form_reading r = read_form(f, u"B", std::nullopt);
    ASSERT_TRUE(r.run);
    EXPECT_EQ(r.run->texts.count, 1u);
  }
  const struct {
    const char* name;
    // Where a row needs a changed field, a lambda called on the spot sets it and returns the form.
    // The rest stays at the defaults, so the field named in the message is the one at fault.
    label_form form;
    std::u16string window_text;
    // The whole sentence is compared, so a change in a message's wording has to be made here too.
    // The series {99} fails at its second label: 100 has three digits and the braces hold two.
    std::u16string says;
  } cases[] = {
      {"start past the sheet",
       [] {
         label_form f;
         f.start = u"22";
         return f;
       }(),
       u"A",
       u"valore non valido per Parti dall'etichetta: \u00AB22\u00BB (un numero intero da 1 a 21)"},
      {"X as no number",
       [] {
         label_form f;
         f.x = u"0.3mm";
         return f;
       }(),
       u"A",
       u"valore non valido per Barra stretta X: \u00AB0.3mm\u00BB (millimetri, come 0,33 o 0.33)"},
      {"height past the label",
       [] {
         label_form f;
         f.height = u"40";
         return f;
       }(),
       u"A", u"barre alte 40 mm non stanno in un'etichetta alta 38,1 mm: al massimo 38,1 mm"},
      {"copies of nothing", label_form{}, u"", u"testo vuoto: nessun codice a barre"},
      {"no copies",
       [] {
         label_form f;
         // Needed for the copies to matter: with filling on, the count would come from the sheet.
         f.fill = false;
         f.copies = u"0";
         return f;
       }(),
       u"A",
       u"valore non valido per Copie del testo: \u00AB0\u00BB (un numero intero da 1 a 1000000)"},
      {"his own sheet, misspelt",
       [] {
         label_form f;
         f.sheet.clear();
         f.custom = u"A4:3x7";
         return f;
       }(),
       u"A",
       u"foglio personalizzato \u00ABA4:3x7\u00BB: servono tre o quattro parti separate da "
       u"\u00AB:\u00BB "
       u"(PAGINA:COLONNExRIGHE:LARGHEZZAxALTEZZA+SINISTRA+ALTO[:PASSOxPASSO] in mm, come "
       u"A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1)"},
      {"a list not read",
       [] {
         label_form f;
         f.source = label_source::list;
         f.list = u"codici.txt";
         return f;
       }(),
       u"A", u"l'elenco \u00ABcodici.txt\u00BB \u00E8 vuoto: nessun codice a barre"},
      {"a series without its field", series_form(u"ART", u"3"), u"A",
       u"serie \u00ABART\u00BB: manca il campo numerico: le cifre tra graffe, come in ART-{0001}"},
      {"a series of none", series_form(u"ART-{1}", u"0"), u"A",
       u"serie \u00ABART-{1}\u00BB: il numero di etichette deve essere almeno 1"},
      {"a series past its field", series_form(u"{99}", u"5"), u"A",
       u"serie \u00AB{99}\u00BB: il numero 100 non sta nelle cifre del campo"},
      {"a step that is no number",
       [] {
         label_form f = series_form(u"A{1}", u"2");
         // A plus sign is refused although a minus is accepted, as in the step of -1 kept by the
         // next test.
         f.step = u"+1";
         return f;
       }(),
       u"A",
       u"valore non valido per --step: \u00AB+1\u00BB (un numero intero, anche negativo, di "
       u"al massimo 18 cifre)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No list is passed for any row, which is why the row with a list as its source is told that
    // its file is empty.
    const form_reading r = read_form(c.form, c.window_text, std::nullopt);
    EXPECT_FALSE(r.run);
    EXPECT_EQ(r.problem, c.says) << std::string(r.problem.begin(), r.problem.end());
  }
  // A list's lines, as the batch reads them.
  label_form f;
  f.source = label_source::list;
  // The byte-order mark, the carriage return and the final line end must all be left out: the
  // result is two texts, the second exactly DUE, and no third one.
  const std::optional<label_texts> lines = list_texts("\xEF\xBB\xBFUNO\r\nDUE\n");
  ASSERT_TRUE(lines);
  const form_reading r = read_form(f, u"", lines);
  ASSERT_TRUE(r.run);
  EXPECT_EQ(r.run->texts.count, 2u);
  EXPECT_EQ(r.run->texts.at(1).text, u"DUE");
  EXPECT_FALSE(list_texts(""));
}

TEST(LabelForm, WhatWasUsedIsKeptAndReadBackButTheStart) {
  label_form f = series_form(u"K-{007}", u"12");
  f.sheet = "5167";
  f.custom = u"A5:1x1:100x50+10+10";
  f.fill = false;
  f.copies = u"3";
  f.list = u"C:\\codici.txt";
  f.table = u"C:\\magazzino.csv";
  f.code = u"{Reparto}-{Numero}";
  f.lines[0] = u"Lotto {Lotto}";
  // The line between the two set here stays unset, so the comparison further down also shows that
  // each line returns to its own place.
  f.lines[2] = u"{Nome}";
  f.step = u"-1";
  f.start = u"9";
  f.x = u"0,25";
  f.height = u"";
  f.options = {true, false};
  std::map<std::string, std::u16string> kept;
  // These names are bare, such as sheet, while the settings store keeps them under labels/.
  for (const auto& [name, value] : kept_fields(f))
    kept[name] = value;
  const auto value = [&](const std::string& name) -> std::optional<std::u16string> {
    const auto it = kept.find(name);
    return it == kept.end() ? std::nullopt : std::optional(it->second);
  };
  // All but the start: a part-used sheet is not the next one.
  EXPECT_EQ(kept.count("start"), 0u);
  // What should come back: the form as used, but with the start of a new one.
  label_form fresh = f;
  fresh.start = label_form{}.start;
  EXPECT_EQ(form_from_kept(value), fresh);
  // Even a start planted among the kept values is ignored, so a 9 there still gives 1.
  kept["start"] = u"9";
  EXPECT_EQ(form_from_kept(value).start, u"1");
  kept.erase("start");
  // Nothing kept: the first time's form; a sheet no longer built in and a
  // damaged flag fall back to it.
  EXPECT_EQ(form_from_kept([](const std::string&) { return std::nullopt; }), label_form{});
  kept["sheet"] = u"L9999";
  // The form above was kept with its caption on, so finding it off shows that a damaged flag takes
  // the default and not the last good value.
  kept["caption"] = u"yes";
  const label_form back = form_from_kept(value);
  EXPECT_EQ(back.sheet, "L7160");
  EXPECT_FALSE(back.options.caption);
}

// A table as the dialog's source: its file read whole, the code and the
// lines typed against its header, each record a label named by its line.
TEST(LabelForm, ATableReadsAsLabelsWithTheirLines) {
  code39::loadpatterns();
  // The second record has a quoted field with the separator inside it, which must stay one field,
  // and an empty Lotto.
  const std::string csv = "Codice;Nome;Lotto\r\n"
                          "A1;Vite M4;L7\r\n"
                          "\"B2\";\"Dado; M6\";\r\n";
  // NUL bytes without a byte-order mark: another encoding.
  const std::string not_text("C\0o\0d\0\n\0", 8);
  const struct {
    const char* row;
    // A std::string because one row's bytes contain NULs, which would end a C string after its
    // first letter.
    std::string bytes;
    std::u16string code, line1, line2;
    // A problem's start, or the labels' first and second texts and lines.
    const char16_t* problem;
    std::u16string first, second;
    // For the second record, with no Lotto, the code {Codice}-{Lotto} still gives B2- with its
    // dash, but the line Lotto {Lotto} is dropped whole, literal word included. That is why the
    // second label has one line where the first has two.
    std::vector<std::u16string> first_lines, second_lines;
  } cases[] = {
      {"the first column alone", csv, u"", u"", u"", nullptr, u"A1", u"B2", {}, {}},
      {"a code of two fields and literal text, two lines, a line of empty fields left out",
       csv,
       u"{Codice}-{Lotto}",
       u"{Nome}",
       u"Lotto {Lotto}",
       nullptr,
       u"A1-L7",
       u"B2-",
       {u"Vite M4", u"Lotto L7"},
       {u"Dado; M6"}},
      {"a line of one field", csv, u"", u"{Lotto}", u"", nullptr, u"A1", u"B2", {u"L7"}, {}},
      {"an unknown field in the code",
       csv,
       u"{Articolo}",
       u"",
       u"",
       u"Codice: il campo",
       u"",
       u"",
       {},
       {}},
      {"an unknown field in a line",
       csv,
       u"",
       u"",
       u"{lotto}",
       u"Riga 2: il campo",
       u"",
       u"",
       {},
       {}},
      {"not text", not_text, u"", u"", u"", u"", u"", u"", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    label_form f;
    f.source = label_source::table;
    f.table = u"magazzino.csv";
    f.code = c.code;
    f.lines[0] = c.line1;
    f.lines[1] = c.line2;
    const std::optional<table_file> table = read_table_file(c.bytes);
    // Bytes that are not text still give a table here; the problem appears only when read_form is
    // asked for a run. Empty bytes give no table at all, as checked after the loop.
    ASSERT_TRUE(table);
    const form_reading r = read_form(f, u"ignored", std::nullopt, table);
    if (c.problem) {
      EXPECT_FALSE(r.run);
      // Searching backwards from position 0 can match only at the start, so this tests a prefix
      // and leaves the rest of the message free.
      EXPECT_EQ(r.problem.rfind(c.problem, 0), 0u) << utf8::encode(r.problem);
      // There is no run to look into, and the checks below would read an empty optional.
      continue;
    }
    ASSERT_TRUE(r.run) << utf8::encode(r.problem);
    EXPECT_EQ(r.fields, (std::vector<std::u16string>{u"Codice", u"Nome", u"Lotto"}));
    EXPECT_EQ(r.run->texts.source, text_source::table);
    ASSERT_EQ(r.run->texts.count, 2u);
    const label_text first = r.run->texts.at(0), second = r.run->texts.at(1);
    // The number is the line in the file, counted from 1 with the header included, so the first
    // record is 2.
    EXPECT_EQ(first.number, 2u);
    EXPECT_EQ(second.number, 3u);
    EXPECT_EQ(first.text, c.first);
    EXPECT_EQ(second.text, c.second);
    EXPECT_EQ(first.lines, c.first_lines);
    EXPECT_EQ(second.lines, c.second_lines);
  }
  // A file not read yet, or holding nothing, is said by its name; a file
  // not text is said once, as a list's is.
  label_form f;
  f.source = label_source::table;
  f.table = u"vuota.csv";
  EXPECT_FALSE(read_table_file(""));
  EXPECT_EQ(read_form(f, u"A", std::nullopt).problem, messages::empty_table(u"vuota.csv"));
  EXPECT_EQ(read_form(f, u"A", std::nullopt, read_table_file(not_text)).problem,
            messages::table_not_text(u"vuota.csv"));
  // A header alone: a run of no labels, which the sheet's status says.
  const form_reading header = read_form(f, u"A", std::nullopt, read_table_file("Codice,Nome\n"));
  ASSERT_TRUE(header.run);
  EXPECT_EQ(header.run->texts.count, 0u);
}

TEST(LabelForm, ACalibrationIsKeptAsText) {
  const struct {
    calibration c;
    std::u16string text;
  } cases[] = {{{1, 0.5}, u"1;0.5"}, {{-0.25, 2}, u"-0.25;2"}, {{0, 0}, u"0;0"}};
  // Each pair is tried in both directions, so the writer and the reader cannot drift apart.
  for (const auto& c : cases) {
    EXPECT_EQ(calibration_text(c.c), c.text);
    EXPECT_EQ(calibration_of_text(c.text), c.c);
  }
  // Both numbers must be there, be numbers and be in range; 21 is refused in the first place and
  // -20.5 in the second.
  for (const char16_t* bad : {u"", u"1", u"1;", u"a;b", u"21;0", u"0;-20.5"})
    EXPECT_FALSE(calibration_of_text(bad)) << std::string(bad, bad + std::u16string(bad).size());
  // Typed fields are looser than the kept text: a decimal comma is accepted and a field left blank
  // counts as 0. A unit after the number is still refused.
  EXPECT_EQ(calibration_of_fields(u"0,5", u""), (calibration{0.5, 0}));
  EXPECT_EQ(calibration_of_fields(u"-1", u"2.25"), (calibration{-1, 2.25}));
  EXPECT_FALSE(calibration_of_fields(u"1 mm", u"0"));
}

// The printer's roll in the dialog's list of sheets: a label a page of the
// labels the printer found holds, and said when it says none.
TEST(LabelForm, ThePrintersRollIsALabelAPageOfItsMedia) {
  code39::loadpatterns();
  const std::vector<sheet_choice> choices = sheet_choices();
  // Guards the indexing below, where size() - 2 would wrap round on a shorter list.
  ASSERT_GE(choices.size(), 3u);
  EXPECT_EQ(choices[0].sheet, "L7160");
  EXPECT_EQ(choices[choices.size() - 2].sheet, "rotolo");
  EXPECT_EQ(choices[choices.size() - 2].line, texts::labels_roll_choice);
  EXPECT_EQ(choices.back().sheet, "");
  EXPECT_EQ(choices.back().line, texts::labels_custom_choice);
  for (std::size_t i = 0; i < choices.size(); ++i) {
    label_form f;
    f.sheet = choices[i].sheet;
    // Finding a form's choice must undo choosing it, the roll and the custom entry included, or
    // the dialog would show another sheet than the form holds.
    EXPECT_EQ(sheet_choice_of(f), i) << choices[i].sheet;
  }

  label_form roll = series_form(u"LOT-{1}", u"3");
  roll.sheet = "rotolo";
  // 4 x 2 in, as a Zebra queue says it; 57 x 32 mm.
  const printer_media four_by_two{5760, 2880};
  // Given in hundredths of a millimetre: 57 mm is about 3231.5 twips, so holding it in whole twips
  // can move it by up to half of one, about 0.0088 mm. The tolerance of 0.009 below comes from
  // that.
  const printer_media small = media_of_hundredths(5700, 3200);
  {
    const form_reading r = read_form(roll, u"A", std::nullopt, std::nullopt, four_by_two);
    ASSERT_TRUE(r.run) << utf8::encode(r.problem);
    EXPECT_TRUE(r.run->sheet.roll);
    EXPECT_EQ(r.run->sheet.name, "rotolo");
    // The media is in twips: 5760 / 1440 is 4 inches, or 101.6 mm, and 2880 is 2 inches, or 50.8
    // mm.
    EXPECT_NEAR(r.run->sheet.label_width, 101.6, 1e-9);
    EXPECT_NEAR(r.run->sheet.label_height, 50.8, 1e-9);
    EXPECT_EQ(r.run->pages(), 3u);
    EXPECT_EQ(r.labels, 1); // on each page
    ASSERT_TRUE(sheet_of(roll, four_by_two));
    // Asked for alone, the sheet must equal the run's, so that a sheet shown without a run matches
    // what would be printed.
    EXPECT_EQ(*sheet_of(roll, four_by_two), r.run->sheet);
  }
  {
    const form_reading r = read_form(roll, u"A", std::nullopt, std::nullopt, small);
    ASSERT_TRUE(r.run);
    // Within the half twip the media is held in.
    EXPECT_NEAR(r.run->sheet.page_width, 57, 0.009);
    EXPECT_NEAR(r.run->sheet.page_height, 32, 0.009);
  }
  // No printer found yet, or one that does not say its paper.
  const form_reading none = read_form(roll, u"A", std::nullopt);
  EXPECT_FALSE(none.run);
  EXPECT_EQ(none.problem, messages::roll_size_unknown());
  EXPECT_FALSE(sheet_of(roll, {}));

  // Kept and read back as the roll.
  std::map<std::string, std::u16string> kept;
  // Only the form goes in, so the roll is kept by its name and not with the size of any printer's
  // labels; that has to be supplied again at the next reading.
  for (const auto& [name, value] : kept_fields(roll))
    kept[name] = value;
  EXPECT_EQ(form_from_kept([&](const std::string& name) -> std::optional<std::u16string> {
              const auto it = kept.find(name);
              return it == kept.end() ? std::nullopt : std::optional(it->second);
            }),
            roll);
}
