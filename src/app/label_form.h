#pragma once

#include "cli/label_run.h"
#include "cli/table_reader.h"
#include "model/label_media.h"
#include "model/symbol_options.h"
#include "model/table_labels.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The fields of the labels dialog as the user typed them, read the same way
// on both programs: one set of checks, one set of messages.
enum class label_source { copies, list, series, table };

struct label_form {
  // A built-in sheet's name, or "rotolo": the printer's own roll; empty:
  // his own.
  std::string sheet = "L7160";
  std::u16string custom; // his own sheet, in one argument
  label_source source = label_source::copies;
  std::u16string copies = u"1";
  bool fill = true; // copies to fill the rest of the sheet
  std::u16string list;
  // A table's file, the symbol's template (empty: the first column) and
  // the lines' (an empty one prints nothing).
  std::u16string table, code;
  std::u16string lines[table_bounds::most_lines];
  std::u16string series = u"ART-{0001}", count = u"21", step = u"1";
  std::u16string start = u"1";
  std::u16string x, height; // millimetres; empty: the window's, or what the label holds
  symbol_options options;
  bool operator==(const label_form&) const = default;
};

struct form_reading {
  std::optional<label_run> run;       // when every field reads
  std::u16string problem;             // else the first that does not, in a sentence
  int labels = 0;                     // on the sheet; 0 when it does not read
  std::vector<std::u16string> fields; // a table's header, once it is read
};

// A table file as the dialog reads it whole: its header and its records.
struct table_file {
  std::vector<std::u16string> header;
  std::vector<table_row> rows;
  bool not_text = false; // not UTF-8 nor UTF-16 with its mark: no records
};
// None when it holds no record at all.
std::optional<table_file> read_table_file(std::string_view bytes);

// The form as a run: its texts from the copies' text, the list's lines
// or the table's records (read by the dialog; none yet when not) or the
// series; the printer's roll a label a page of the media the printer found
// says.
form_reading read_form(const label_form& form, const std::u16string& text,
                       const std::optional<label_texts>& list,
                       const std::optional<table_file>& table = std::nullopt,
                       const printer_media& media = {});

// The dialog's list of sheets, the same on both programs: the built-in
// sheets, the printer's roll, his own sheet last.
struct sheet_choice {
  std::string sheet; // as label_form::sheet holds it
  std::u16string line;
};
std::vector<sheet_choice> sheet_choices();
// The choice a form's sheet is in that list.
std::size_t sheet_choice_of(const label_form& form);

// A list file's bytes as the batch reads them, as labels' texts; none when
// it holds no line.
std::optional<label_texts> list_texts(std::string_view bytes);

// The form as kept between runs: a name and a text a field, and back; all
// but the start position, which belongs to the sheet in the printer, so
// that each opening starts a fresh sheet at its first label. A
// kept value that cannot be read (a flag not 0 or 1, a sheet or a source
// unknown, a text too long or with control characters) leaves the field's
// default, and its name goes into unreadable.
std::vector<std::pair<std::string, std::u16string>> kept_fields(const label_form& form);
label_form
form_from_kept(const std::function<std::optional<std::u16string>(const std::string& name)>& value,
               std::vector<std::string>* unreadable = nullptr);
// The longest text kept for a field: a line edit's own bound.
inline constexpr std::size_t longest_kept_text = 32767;

// A printer's calibration as it is kept: "RIGHT;DOWN" in millimetres with a
// decimal point; none when the text is not that or out of bounds.
std::u16string calibration_text(const calibration& shift);
std::optional<calibration> calibration_of_text(std::u16string_view text);
// As the dialog's two fields give it: millimetres, a point or a comma.
std::optional<calibration> calibration_of_fields(std::u16string_view right,
                                                 std::u16string_view down);
