/*
 * Runs kept_settings against a store held in memory, so that options, the labels form and a
 * printer's calibration can be read from texts planted by hand as well as from texts the code
 * itself kept. Tables plant whole sets of named texts, call the reader and compare both the values
 * and the list of fields it could not read. Round trips then go through the keep functions and
 * back through the readers. Each table row builds its own store, so no row sees what another left.
 */
#include "app/kept_settings.h"

#include "messages/label_messages.h"
#include "messages/texts.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// A store in memory, holding texts as either program's store gives them.
class memory_store : public settings_port {
public:
  // Keyed by the full name with its group, such as options/ratio. The tests fill it directly,
  // which lets them plant damaged text that the keep functions would not be asked to write.
  std::map<std::string, std::u16string> values;
  // Makes write refuse while read goes on answering, so a failed save can be tried on a store that
  // already holds values.
  bool fails = false;

  // Absent and kept are different answers: nullopt is for a name not in the map, while a text that
  // is there comes back as it is, however damaged. The readers take the first quietly and report
  // the second.
  std::optional<std::u16string> read(const std::string& name) const override {
    const auto at = values.find(name);
    if (at == values.end())
      return std::nullopt;
    return at->second;
  }
  // A refused write returns before the map is touched; one that succeeds replaces the text already
  // under that name.
  bool write(const std::string& name, const std::u16string& text) override {
    if (fails)
      return false;
    values[name] = text;
    return true;
  }
};

// Expected names are made from the label itself, so the tables follow a change in the wording of a
// menu entry or a field.
std::u16string named(const char16_t* label) { return messages::field_name(label); }

} // namespace

// The Opzioni menu's choices as QSettings writes them ("true", 30) and as
// the registry's DWORDs read (1, 30); each damaged value is its default and
// named, the others still read.
TEST(KeptSettings, OptionsReadFromEitherStoreDamagedOnesAreDefaultsAndNamed) {
  // Digits only, so no stray character can be the cause when this text is refused as a number.
  const std::u16string too_long(40000, u'1');
  const struct {
    const char* row;
    std::map<std::string, std::u16string> kept;
    // The braces fill the members in order: text under bars, check character, full ASCII, ratio,
    // reduction. Members left out take their defaults, so {true} expects the first flag changed
    // and the rest untouched.
    symbol_options read;
    // Order counts, since the vectors are compared element by element. In the row with three
    // damaged values the caption is named first, although its key sorts last in the map: the names
    // follow the reader's order and not the store's.
    std::vector<std::u16string> unreadable;
  } cases[] = {
      {"nothing kept", {}, {}, {}},
      {"QSettings' form",
       {{"options/text_under_bars", u"true"},
        {"options/check_character", u"false"},
        {"options/full_ascii", u"true"},
        {"options/ratio", u"30"},
        {"options/reduction", u"10"}},
       {true, false, true, 30, 10},
       {}},
      {"the registry's DWORDs",
       {{"options/text_under_bars", u"1"},
        {"options/check_character", u"1"},
        {"options/ratio", u"25"},
        {"options/reduction", u"0"}},
       {true, true, false, 25, 0},
       {}},
      {"an edited file: spaces and capitals", {{"options/text_under_bars", u" True "}}, {true}, {}},
      {"wrong type: a text where a DWORD belongs",
       {{"options/check_character", u"maybe"}, {"options/text_under_bars", u"1"}},
       {true},
       {named(texts::mnucheck)}},
      {"out of range: a flag of 2, a ratio not offered, a reduction past 10",
       {{"options/text_under_bars", u"2"}, {"options/ratio", u"22"}, {"options/reduction", u"50"}},
       {},
       {named(texts::mnucaption), named(texts::mnuratio), named(texts::mnureduce)}},
      {"empty values",
       {{"options/full_ascii", u""}, {"options/ratio", u""}},
       {},
       {named(texts::mnufullascii), named(texts::mnuratio)}},
      {"too long", {{"options/reduction", too_long}}, {}, {named(texts::mnureduce)}},
      {"bytes with no text (a binary value)",
       {{"options/ratio", std::u16string(1, u'\0')}},
       {},
       {named(texts::mnuratio)}},
      {"a negative number", {{"options/reduction", u"-1"}}, {}, {named(texts::mnureduce)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    memory_store kept;
    kept.values = c.kept;
    const kept_settings::options_reading r = kept_settings::read_options(kept);
    EXPECT_EQ(r.options, c.read);
    EXPECT_EQ(r.unreadable, c.unreadable);
  }
}

TEST(KeptSettings, OptionsKeptReadBackAndAFailedWriteIsSaid) {
  memory_store kept;
  const symbol_options chosen{true, true, false, 25, 3};
  ASSERT_TRUE(kept_settings::keep_options(kept, chosen));
  // Flags are written as words and numbers as plain digits, the first of the two forms the reader
  // takes; a 1 from the registry is read but is not what gets written.
  EXPECT_EQ(kept.values.at("options/text_under_bars"), u"true");
  EXPECT_EQ(kept.values.at("options/ratio"), u"25");
  const kept_settings::options_reading r = kept_settings::read_options(kept);
  EXPECT_EQ(r.options, chosen);
  EXPECT_TRUE(r.unreadable.empty());
  // The earlier save stays in the store, so the result of keep_options is what tells the caller
  // that the new one failed.
  kept.fails = true;
  EXPECT_FALSE(kept_settings::keep_options(kept, chosen));
}

// The labels form: a form never kept starts from the window's options; a
// damaged field is its default and named, once, the others read as kept.
TEST(KeptSettings, LabelsFormDamagedFieldsAreDefaultsAndNamed) {
  symbol_options window;
  // A mark to follow: with nothing kept, this flag can be true in the form read only if it came
  // from the window's options.
  window.check_character = true;
  {
    memory_store none;
    const kept_settings::form_reading r = kept_settings::read_form(none, window);
    EXPECT_TRUE(r.form.options.check_character);
    EXPECT_TRUE(r.unreadable.empty());
  }
  // Every row either keeps L7160, the default sheet, or damages the sheet's name, so the same
  // checks against the defaults serve them all. Copies is the field with a good value to look for
  // in one row, hence its check apart.
  const label_form defaults;
  const struct {
    const char* row;
    std::map<std::string, std::u16string> kept;
    // Compared in order as well: in the last row the table is named before the code, the reverse
    // of how their keys sort.
    std::vector<std::u16string> unreadable;
  } cases[] = {
      {"all fields read", {{"labels/sheet", u"L7160"}, {"labels/copies", u"3"}}, {}},
      {"a sheet no longer built in", {{"labels/sheet", u"NOPE"}}, {named(texts::labels_sheet)}},
      {"a source of no kind",
       {{"labels/sheet", u"L7160"}, {"labels/source", u"tabella"}},
       {named(texts::labels_source)}},
      {"a flag of 2 (a DWORD where a text belongs)",
       {{"labels/sheet", u"L7160"}, {"labels/fill", u"2"}, {"labels/caption", u"yes"}},
       {named(texts::labels_fill), named(texts::labels_caption)}},
      {"a text too long",
       {{"labels/sheet", u"L7160"}, {"labels/list", std::u16string(40000, u'a')}},
       {named(texts::labels_list)}},
      {"a text across lines, or bytes",
       {{"labels/sheet", u"L7160"},
        {"labels/series", u"A\nB"},
        {"labels/copies", std::u16string(1, u'\0')}},
       {named(texts::labels_copies), named(texts::labels_series)}},
      {"a table's fields",
       {{"labels/sheet", u"L7160"},
        {"labels/table", u"a\nb.csv"},
        {"labels/code", std::u16string(1, u'\0')},
        {"labels/line3", std::u16string(40000, u'a')}},
       {named(texts::labels_table), named(texts::labels_code), named(texts::labels_line3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    memory_store kept;
    kept.values = c.kept;
    const kept_settings::form_reading r = kept_settings::read_form(kept, window);
    EXPECT_EQ(r.unreadable, c.unreadable);
    // What could not be read is the default; a form kept has its own options.
    EXPECT_EQ(r.form.sheet, defaults.sheet);
    EXPECT_EQ(r.form.source, defaults.source);
    EXPECT_EQ(r.form.fill, defaults.fill);
    EXPECT_EQ(r.form.series, defaults.series);
    EXPECT_EQ(r.form.list, defaults.list);
    EXPECT_FALSE(r.form.options.caption);
    // The count comes first because at() throws for a name that is not kept, and most rows keep no
    // copies.
    if (c.kept.count("labels/copies") && c.kept.at("labels/copies") == u"3") {
      EXPECT_EQ(r.form.copies, u"3");
    }
  }
}

TEST(KeptSettings, LabelsFormKeptReadsBackWhole) {
  label_form f;
  // No sheet name means that the custom text describes the sheet. That has to survive the store as
  // a value: replaced by the default sheet on reading, it would make the form differ from f.
  f.sheet.clear();
  f.custom = u"90x50, 3x7";
  f.source = label_source::series;
  f.series = u"BOX-{001}";
  f.fill = false;
  f.options.caption = true;
  memory_store kept;
  ASSERT_TRUE(kept_settings::keep_form(kept, f));
  // The window's options are passed as defaults, so the caption set above has to come back from
  // the store.
  const kept_settings::form_reading r = kept_settings::read_form(kept, {});
  EXPECT_EQ(r.form, f);
  EXPECT_TRUE(r.unreadable.empty());
}

// A printer's calibration: none kept is no shift and not said; one that
// does not read (wrong type, empty, too long, out of range) is no shift and
// said; the name is the printer's as it is.
TEST(KeptSettings, CalibrationDamagedIsNoShiftAndSaid) {
  const struct {
    const char* row;
    // No value here leaves the name out of the store altogether, which is no problem to report; a
    // text that is there but does not read is one.
    std::optional<std::u16string> kept;
    calibration read;
    bool unreadable;
  } cases[] = {
      {"none kept", std::nullopt, {}, false},
      {"kept", u"1;-0.5", {1, -0.5}, false},
      {"a DWORD where a text belongs", u"7", {}, true},
      {"empty", u"", {}, true},
      {"out of range", u"1;999", {}, true},
      {"too long", std::u16string(40000, u'1') + u";0", {}, true},
      {"bytes", std::u16string(1, u'\0'), {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    memory_store kept;
    if (c.kept)
      kept.values["calibration/Etichette/2"] = *c.kept;
    // The slash inside the printer's name is part of the key. A reader that cut or changed it
    // would look under another name, and the row that expects 1 and -0.5 would get no shift.
    const kept_settings::calibration_reading r =
        kept_settings::read_calibration(kept, "Etichette/2");
    EXPECT_EQ(r.shift, c.read);
    EXPECT_EQ(r.unreadable, c.unreadable);
  }
  memory_store kept;
  ASSERT_TRUE(kept_settings::keep_calibration(kept, "Q", {0.5, 1}));
  // The pair is joined by a semicolon with a point for decimals, and a whole number gets none: 0.5
  // and 1 give 0.5;1.
  EXPECT_EQ(kept.values.at("calibration/Q"), u"0.5;1");
  // The parentheses around the expected value keep the comma in its braces from splitting the
  // macro's arguments.
  EXPECT_EQ(kept_settings::read_calibration(kept, "Q").shift, (calibration{0.5, 1}));
  // No printer known yet: nothing to read.
  EXPECT_FALSE(kept_settings::read_calibration(kept, "").unreadable);
}
