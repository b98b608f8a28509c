#pragma once

#include "model/label_look.h"
#include "model/label_symbol.h"
#include "model/label_template.h"
#include "model/label_texts.h"

#include <cstddef>
#include <vector>

// Why a text's label was left blank: the others stay where the user expects
// them.
enum class label_problem {
  none,
  not_utf8, // a list's line that is not UTF-8
  nul,      // a list's line holding a NUL
  empty,    // a list's empty line: its symbol would carry nothing
  refused,  // characters Code 39 cannot carry: symbol.outcome names them
  too_long, // more data characters than bounds::max_characters
  too_wide, // its symbol, quiet zones included, is wider than the label
  too_tall, // its bars, with the line under them, are taller than the label
  // A table's record:
  surplus_fields, // more fields than the header names (text.fields)
  record_too_long,
  line_unshown,  // a text line holds a character the labels' font lacks
  line_too_wide, // a text line too long for the label even at 6 points
};

// One label given a text.
struct filled_label {
  int position = 0;    // on its page, from 0: across the first row, then the next
  layout::box box{};   // the label's rectangle in twips from the page's corner
  label_text text;     // what it was given; text.number names it in messages
  label_symbol symbol; // its bars; none when blank
  label_problem problem = label_problem::none;
  std::size_t characters = 0;  // too_long: the data characters the text has
  double needed = 0;           // too_wide and too_tall: twips the symbol needs;
                               // line_too_wide: twips the line needs at 6 points
  std::size_t line = 0;        // line_unshown, line_too_wide: which line, from 0
  char32_t character = 0;      // line_unshown: the character
  std::vector<int> line_sizes; // each text line's em, in twips
  bool blank() const { return problem != label_problem::none; }
};

// One sheet of labels. Labels given no text (before the start position,
// after the last text) do not appear.
struct label_page {
  std::size_t number = 1; // from 1
  std::vector<filled_label> labels;
  label_look look;
  label_medium medium;
  std::size_t blanks() const;
};

// Where the texts fall: the first text on the start position (from 1) of
// the first sheet, the rest after it, sheet after sheet.
class sheet_run {
public:
  sheet_run(int labels_per_sheet, int start, std::size_t texts);

  // A start position from 1 to the labels on a sheet.
  bool start_valid() const { return start_ >= 1 && start_ <= per_sheet_; }
  std::size_t pages() const;
  std::size_t first_text(std::size_t page) const; // page from 0
  std::size_t texts_on(std::size_t page) const;
  int first_position(std::size_t page) const;

private:
  int per_sheet_;
  int start_;
  std::size_t texts_;
};

// The page at an index from 0 of a run: each text's symbol centred in its
// label, or its label left blank and the reason kept. The medium decides
// whether a symbol fits: on a printer its narrow bar is n whole dots.
label_page fill_page(const label_template& sheet, const label_texts& texts, int start,
                     std::size_t page, const label_look& look, const label_medium& medium,
                     const code39::upper_caser& toupper);

// Every page at once, for short runs.
std::vector<label_page> fill_sheets(const label_template& sheet, const label_texts& texts,
                                    int start, const label_look& look, const label_medium& medium,
                                    const code39::upper_caser& toupper);
