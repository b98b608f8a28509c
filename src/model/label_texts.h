#pragma once

#include "model/label_series.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One text for a label. number counts the texts of its source from 1: a
// list's line number, a series' or a copy's place. utf8 is false for a
// list's line whose bytes are not UTF-8 (its text is then empty).
// A table's record may also carry text lines and be at fault as a whole.
enum class record_fault {
  none,
  surplus_fields, // more fields than the header names, not all empty
  too_long,       // a line of it too long to be read
};
struct label_text {
  std::size_t number = 0;
  std::u16string text;
  bool utf8 = true;
  bool nul = false;                    // a list's line holding a NUL
  std::vector<std::u16string> lines{}; // under the symbol, none empty
  record_fault fault = record_fault::none;
  std::size_t fields = 0; // surplus_fields: the fields the record has
  bool operator==(const label_text&) const = default;
};

// Where the texts come from; a list's lines and a table's records are named
// by their line in the file.
enum class text_source { copies, list, series, table };
inline bool named_by_line(text_source s) {
  return s == text_source::list || s == text_source::table;
}
// Whether the first label stands for every one: copies are one text, and a
// series' texts differ only in digits of one width, so a first label left
// blank is every label left blank. A list's lines and a table's records
// each stand for themselves.
inline bool first_stands_for_all(text_source s) { return !named_by_line(s); }

// The texts for the labels, made one at a time when asked for, so that a
// long series or many copies hold one page at a time.
struct label_texts {
  text_source source = text_source::copies;
  std::size_t count = 0;
  std::function<label_text(std::size_t index)> at; // index from 0 to count - 1
};

// The same text count times.
label_texts copies_of(const std::u16string& text, std::size_t count);

// Enough copies to fill the rest of one sheet from a start position
// (counted from 1); none when the position is past the sheet.
std::size_t copies_to_fill(int labels_on_sheet, int start);

// A list's lines (or a table's records), in their order.
label_texts list_of(std::vector<label_text> lines, text_source source = text_source::list);

// A series' texts.
label_texts series_of(const label_series& series);
