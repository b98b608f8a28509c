#pragma once

#include "model/label_series.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One text for a label. number counts the texts of its source from 1: a
// list's line number, a series' or a copy's place. utf8 is false for a
// list's line whose bytes are not UTF-8 (its text is then empty).
struct label_text {
  std::size_t number = 0;
  std::u16string text;
  bool utf8 = true;
  bool nul = false; // a list's line holding a NUL
  bool operator==(const label_text&) const = default;
};

// Where the texts come from; a list's are named by their line.
enum class text_source { copies, list, series };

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

// A list's lines, in their order.
label_texts list_of(std::vector<label_text> lines);

// A series' texts.
label_texts series_of(const label_series& series);
