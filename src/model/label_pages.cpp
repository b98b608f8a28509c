/*
 * Lays a run of texts out on sheets of labels and decides, label by label, whether the text can be
 * printed. sheet_run turns a page index into a range of texts and a first position by arithmetic
 * alone, so a page can be filled without filling those before it. fill_page walks that range and
 * hands each text with its box to label_for, which keeps the first problem it meets and leaves
 * that label blank. fill_sheets checks the sheet, then calls fill_page for each page of the run.
 */
#include "model/label_pages.h"

#include "model/bounds.h"
#include "model/label_lines.h"

#include <algorithm>

namespace {

// Counts UTF-16 units other than low surrogates, so a surrogate pair counts as one character.
std::size_t code_points(const std::u16string& s) {
  return std::size_t(
      std::count_if(s.begin(), s.end(), [](char16_t u) { return u < 0xDC00 || u > 0xDFFF; }));
}

// Start, data and stop characters, 13 modules each with its gap, less the
// gap after the stop.
std::size_t data_characters(const label_symbol& s) { return std::size_t((s.modules + 1) / 13 - 2); }

// The tests run from the record itself to its symbol and then its text lines, and the first that
// fails sets the problem. Each early return leaves the symbol without bars, so only the later
// failures need the clearing at the end.
filled_label label_for(const label_text& text, const layout::box& box, const label_look& look,
                       const label_medium& medium, const code39::upper_caser& toupper) {
  filled_label out;
  out.box = box;
  out.text = text;
  if (text.fault != record_fault::none) {
    out.problem = text.fault == record_fault::surplus_fields ? label_problem::surplus_fields
                                                             : label_problem::record_too_long;
    return out;
  }
  // A text that has both faults is reported as holding a NUL.
  if (!text.utf8 || text.nul) {
    out.problem = text.nul ? label_problem::nul : label_problem::not_utf8;
    return out;
  }
  // As the batch: "**" reads as nothing.
  if (text.text.empty()) {
    out.problem = label_problem::empty;
    return out;
  }
  // As the batch: decided before drawing, so a line of a million
  // characters costs nothing; then again after upper-casing, which may
  // lengthen a text ("ß" becomes "SS").
  const std::size_t typed = code_points(text.text);
  if (typed > bounds::max_characters) {
    out.problem = label_problem::too_long;
    out.characters = typed;
    return out;
  }
  out.symbol = label_symbol_of(text.text, toupper, look.options);
  if (!out.symbol.outcome.drawn()) {
    out.problem = label_problem::refused;
    return out;
  }
  // The check character does not count towards the limit. Five data characters with a check
  // character make eight with start and stop, 8 * 13 - 1 = 103 modules; 104 / 13 - 2 gives 6, less
  // one is 5.
  const std::size_t carried = data_characters(out.symbol) - (look.options.check_character ? 1 : 0);
  if (carried > bounds::max_characters) {
    out.problem = label_problem::too_long;
    out.characters = carried;
  } else if (const double w = symbol_width(out.symbol, laid_x(look, medium)); w > box.width) {
    out.problem = label_problem::too_wide;
    out.needed = w;
  } else if (const double h = symbol_height(look) + lines_height(text.lines.size()) +
                              2 * lines_margin(text.lines.size());
             h > box.height) {
    out.problem = label_problem::too_tall;
    out.needed = h;
  }
  // The lines within the label's margins.
  const double room = box.width - 2 * line_layout::margin;
  // Runs only while nothing has failed, so a problem with the symbol hides those of the lines, and
  // the first bad line ends the loop.
  for (std::size_t i = 0; i < text.lines.size() && !out.blank(); ++i) {
    if (const char32_t c = unshown(text.lines[i])) {
      out.problem = label_problem::line_unshown;
      out.line = i;
      out.character = c;
    } else if (const int size = line_size(text.lines[i], room); size == 0) {
      out.problem = label_problem::line_too_wide;
      out.line = i;
      // Both margins are added back so that the figure compares with the label's width, not with
      // room.
      out.needed = least_width(text.lines[i]) + 2 * line_layout::margin;
    } else {
      out.line_sizes.push_back(size);
    }
  }
  // Placement takes its number of lines from line_sizes, so a label holds either one size for each
  // text line or none at all.
  if (out.blank()) {
    out.line_sizes.clear();
    // The refusal stays for the message; nothing is drawn.
    out.symbol.bars.clear();
    out.symbol.modules = 0;
  }
  return out;
}

} // namespace

std::size_t label_page::blanks() const {
  return std::size_t(
      std::count_if(labels.begin(), labels.end(), [](const filled_label& l) { return l.blank(); }));
}

sheet_run::sheet_run(int labels_per_sheet, int start, std::size_t texts)
    : per_sheet_(labels_per_sheet), start_(start), texts_(texts) {}

// The positions skipped before the start count as used, and the sum is rounded up. With 30 labels
// a sheet, start 29 and 5 texts: (28 + 5 + 29) / 30 = 2 pages.
std::size_t sheet_run::pages() const {
  if (!start_valid() || texts_ == 0)
    return 0;
  const std::size_t per = std::size_t(per_sheet_);
  return (std::size_t(start_ - 1) + texts_ + per - 1) / per;
}

// Page 0 is apart because the subtraction would wrap below zero there. In the run of 30 from start
// 29, page 1 begins at text 30 - 28 = 2. The minimum keeps a page past the end at the number of
// texts.
std::size_t sheet_run::first_text(std::size_t page) const {
  if (page == 0)
    return 0;
  return std::min(texts_, page * std::size_t(per_sheet_) - std::size_t(start_ - 1));
}

// The first test also catches a start out of range, since pages() is then 0. In the same run page
// 0 has room for 2 texts and page 1 takes the 3 left.
std::size_t sheet_run::texts_on(std::size_t page) const {
  if (page >= pages())
    return 0;
  const std::size_t room = std::size_t(per_sheet_ - first_position(page));
  return std::min(room, texts_ - first_text(page));
}

int sheet_run::first_position(std::size_t page) const { return page == 0 ? start_ - 1 : 0; }

// A page past the end, or a start out of range, gives a page with its number, look and medium but
// no labels. The sheet is not checked here; fill_sheets does that before calling.
label_page fill_page(const label_template& sheet, const label_texts& texts, int start,
                     std::size_t page, const label_look& look, const label_medium& medium,
                     const code39::upper_caser& toupper) {
  label_page out;
  out.number = page + 1;
  out.look = look;
  out.medium = medium;
  const std::vector<layout::box> boxes = label_boxes(sheet);
  // The run is sized by the boxes themselves, and texts_on never passes the room after the first
  // position, so the index p below stays inside boxes.
  const sheet_run run(int(boxes.size()), start, texts.count);
  const std::size_t first = run.first_text(page), n = run.texts_on(page);
  const int position = run.first_position(page);
  out.labels.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int p = position + int(i);
    filled_label label =
        label_for(texts.at(first + i), boxes[std::size_t(p)], look, medium, toupper);
    label.position = p;
    out.labels.push_back(std::move(label));
  }
  return out;
}

// The result is empty for a sheet that check_sheet rejects, a start out of range or no texts.
std::vector<label_page> fill_sheets(const label_template& sheet, const label_texts& texts,
                                    int start, const label_look& look, const label_medium& medium,
                                    const code39::upper_caser& toupper) {
  std::vector<label_page> pages;
  if (check_sheet(sheet) != sheet_problem::none)
    return pages;
  const sheet_run run(sheet.labels(), start, texts.count);
  for (std::size_t p = 0; p < run.pages(); ++p)
    pages.push_back(fill_page(sheet, texts, start, p, look, medium, toupper));
  return pages;
}
