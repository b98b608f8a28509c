/*
 * Turns what was typed in the labels dialog into a label_run, or into one sentence saying what
 * stops it, and carries the form and a calibration to and from kept text. File bytes go first
 * through list_texts or read_table_file, and their results are handed to read_form, which opens no
 * file itself. The sheet list, the form's sheet name and read_form agree on one convention: an
 * empty name means the custom sheet. kept_fields and form_from_kept mirror each other name by
 * name, as do calibration_text and calibration_of_text, so a change to one side needs the same on
 * the other.
 */
#include "app/label_form.h"

#include "cli/batch.h"
#include "cli/command_request.h"
#include "cli/held_bytes.h"
#include "cli/table_source.h"
#include "messages/label_messages.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/builtin_templates.h"
#include "model/custom_sheet.h"
#include "model/millimetres.h"
#include "model/typed_number.h"
#include "model/utf8.h"
#include "model/whole_number.h"

#include <algorithm>
#include <cmath>

namespace {

// Sheet names are bytes in the form but UTF-16 where they are kept; this is the way back from
// utf8::names.
std::string ascii(std::u16string_view s) { return utf8::encode(s); }

} // namespace

// The order matters to sheet_choice_of, which returns a position in this list and relies on the
// custom sheet, with its empty name, being last.
std::vector<sheet_choice> sheet_choices() {
  std::vector<sheet_choice> out;
  for (const label_template& t : builtin_templates())
    out.push_back({t.name, messages::sheet_line(t)});
  out.push_back({printer_roll().name, texts::labels_roll_choice});
  out.push_back({std::string(), texts::labels_custom_choice});
  return out;
}

std::size_t sheet_choice_of(const label_form& form) {
  const std::vector<sheet_choice> choices = sheet_choices();
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].sheet == form.sheet)
      return i;
  // A name found nowhere in the list is shown as the custom sheet.
  return choices.size() - 1;
}

// The checks run in order of dependence: the sheet bounds the start position, and sheet, options
// and X settle the default bar height. The first field that fails ends the reading, so one problem
// is reported at a time.
form_reading read_form(const label_form& f, const std::u16string& window_text,
                       const std::optional<label_texts>& list,
                       const std::optional<table_file>& table, const printer_media& media) {
  form_reading out;
  // Captures out by reference and returns a copy, so labels and fields filled in before the
  // failure survive it. view_of uses them to offer a test page or a table's fields while another
  // field is wrong.
  const auto fail = [&out](std::u16string why) {
    out.run.reset();
    out.problem = std::move(why);
    return out;
  };
  // Built apart from out and moved in at the very end, so a run in the result means that each
  // check above passed.
  label_run run;
  if (f.sheet == printer_roll().name) {
    const std::optional<label_template> roll = printer_roll_on(media);
    // The roll has no fixed size: it comes from the media passed in, and the form fails while that
    // gives none.
    if (!roll)
      return fail(messages::roll_size_unknown());
    run.sheet = *roll;
  } else if (!f.sheet.empty()) {
    const std::optional<label_template> t = find_template(f.sheet);
    if (!t)
      return fail(messages::unknown_sheet(utf8::names(f.sheet)));
    run.sheet = *t;
  } else {
    const custom_sheet own = parse_custom_sheet(f.custom);
    if (!own.sheet)
      return fail(messages::custom_sheet_refused(f.custom, own));
    run.sheet = *own.sheet;
  }
  out.labels = run.sheet.labels();

  // Bounded by the sheet just read: with 21 labels, 21 is accepted and 22 refused.
  const std::optional<int> start = whole_number(f.start, 1, out.labels);
  if (!start)
    return fail(
        messages::bad_number(messages::field_name(texts::labels_start), f.start, 1, out.labels));
  run.start = *start;

  run.look.options = f.options;
  if (!f.x.empty()) {
    const std::optional<double> mm = typed_millimetres(f.x);
    if (!mm)
      return fail(messages::bad_millimetres(messages::field_name(texts::labels_x), f.x));
    run.look.x = millimetres::to_twips(*mm);
  }
  if (!f.height.empty()) {
    const std::optional<double> mm = typed_millimetres(f.height);
    if (!mm)
      return fail(messages::bad_millimetres(messages::field_name(texts::labels_height), f.height,
                                            messages::height_example));
    run.look.bar_height = millimetres::to_twips(*mm);
  } else {
    // Works from the look as filled in so far, so the options and X must be set before this call
    // or the height would be figured for another symbol.
    run.look.bar_height = default_bar_height(run.sheet, run.look);
  }
  // Comes after both branches so that a default height is checked against the sheet just as a
  // typed one is.
  if (const look_problem p = check_look(run.sheet, run.look); p != look_problem::none)
    return fail(messages::look_refused(p, run.sheet, run.look));

  switch (f.source) {
  case label_source::copies: {
    if (window_text.empty())
      return fail(messages::empty_text());
    // With fill on, the copies field is not read at all, so an unreadable number left in it does
    // not stop the run.
    std::size_t n = copies_to_fill(out.labels, run.start);
    if (!f.fill) {
      const std::optional<int> copies =
          whole_number(f.copies, 1, label_request_bounds::most_labels);
      if (!copies)
        return fail(messages::bad_number(messages::field_name(texts::labels_copies), f.copies, 1,
                                         label_request_bounds::most_labels));
      n = std::size_t(*copies);
    }
    run.texts = copies_of(window_text, n);
    break;
  }
  case label_source::list:
    // Absent both when the dialog has read no list and when list_texts found no line in it; the
    // two get the same message.
    if (!list)
      return fail(messages::empty_list(f.list));
    run.texts = *list;
    break;
  case label_source::table: {
    if (!table)
      return fail(messages::empty_table(f.table));
    // Refuses the whole table even if some rows were read before the bad bytes, so that a
    // truncated set of labels is not printed.
    if (table->not_text)
      return fail(messages::table_not_text(f.table));
    // Filled before the templates are read, so a mistake in one still leaves the field names
    // available to the dialog.
    out.fields = table->header;
    std::optional<typed_template> code;
    // Left without a value when nothing is typed, which read_fields takes as the first column.
    if (!f.code.empty())
      code = typed_template{messages::field_name(texts::labels_code), f.code};
    // Empty lines are dropped and the others close up. Each keeps its own field's name: with just
    // the third typed, the list has one entry and a message still names the third field.
    std::vector<typed_template> lines;
    for (std::size_t i = 0; i < table_bounds::most_lines; ++i)
      if (!f.lines[i].empty())
        lines.push_back({messages::field_name(texts::labels_lines[i]), f.lines[i]});
    fields_reading fields = read_fields(table->header, code, lines);
    if (!fields.fields)
      return fail(std::move(fields.problem));
    std::vector<label_text> records;
    records.reserve(table->rows.size());
    for (const table_row& row : table->rows)
      records.push_back(text_of_record(*fields.fields, row));
    run.texts = list_of(std::move(records), text_source::table);
    break;
  }
  case label_source::series: {
    series_request asked;
    asked.pattern = f.series;
    const std::optional<int> count = whole_number(f.count, 0, label_request_bounds::most_labels);
    if (!count)
      return fail(messages::bad_number(messages::field_name(texts::labels_count), f.count, 1,
                                       label_request_bounds::most_labels));
    asked.count = std::size_t(*count);
    const std::optional<long long> step = typed_integer(f.step);
    if (!step)
      return fail(messages::bad_step(f.step));
    asked.step = *step;
    const series_result made = make_series(asked);
    if (!made.series)
      return fail(messages::series_refused(f.series, made));
    run.texts = series_of(*made.series);
    break;
  }
  }
  out.run = std::move(run);
  return out;
}

std::optional<label_texts> list_texts(std::string_view bytes) {
  label_texts texts = batch::label_texts_of(batch::read_list(bytes));
  if (texts.count == 0)
    return std::nullopt;
  return texts;
}

// Tells two failures of the header apart: nothing to read gives no table, while bytes that are not
// text give a table with not_text set, so read_form can word each differently.
std::optional<table_file> read_table_file(std::string_view bytes) {
  held_bytes in(bytes);
  table_reader reader(in, longest_table_line);
  table_file out;
  if (!reader.header(out.header)) {
    if (!reader.not_text())
      return std::nullopt;
    out.not_text = true;
    return out;
  }
  // The row's contents are moved away on each turn, so next has to fill it afresh.
  for (table_row row; reader.next(row);)
    out.rows.push_back(std::move(row));
  // Asked after the loop, because next may have stopped at bytes that are not text rather than at
  // the end of the file.
  out.not_text = reader.not_text();
  return out;
}

// The names are the storage keys that form_from_kept asks for: one renamed here alone would make
// its field fall back to the default. The lines are listed one by one, so a larger most_lines
// needs new entries in both functions.
std::vector<std::pair<std::string, std::u16string>> kept_fields(const label_form& f) {
  const auto flag = [](bool on) { return std::u16string(on ? u"1" : u"0"); };
  const char16_t* source = f.source == label_source::list     ? u"list"
                           : f.source == label_source::series ? u"series"
                           : f.source == label_source::table  ? u"table"
                                                              : u"copies";
  return {{"sheet", utf8::names(f.sheet)},
          {"custom", f.custom},
          {"source", source},
          {"copies", f.copies},
          {"fill", flag(f.fill)},
          {"list", f.list},
          {"table", f.table},
          {"code", f.code},
          {"line1", f.lines[0]},
          {"line2", f.lines[1]},
          {"line3", f.lines[2]},
          {"series", f.series},
          {"count", f.count},
          {"step", f.step},
          {"x", f.x},
          {"height", f.height},
          {"caption", flag(f.options.caption)},
          {"check", flag(f.options.check_character)}};
}

// Starts from a default form and overwrites it field by field. A value that is absent leaves the
// default silently; one that is there but does not read leaves it too and is reported by name, if
// the caller passed a vector.
label_form
form_from_kept(const std::function<std::optional<std::u16string>(const std::string& name)>& value,
               std::vector<std::string>* unreadable) {
  label_form f;
  const auto damaged = [&](const char* name) {
    if (unreadable)
      unreadable->push_back(name);
  };
  // A text as a field holds it: one line, within the field's bound.
  const auto readable = [](const std::u16string& v) {
    // Refuses tabs, line breaks and the lone NUL that settings_port returns for a value with no
    // text, so such a value is reported as damaged.
    return v.size() <= longest_kept_text &&
           std::none_of(v.begin(), v.end(), [](char16_t c) { return c < u' '; });
  };
  const auto text = [&](const char* name, std::u16string& into) {
    // An empty text is readable and replaces the default: copies kept as empty comes back empty,
    // not as "1".
    if (const std::optional<std::u16string> v = value(name)) {
      if (readable(*v))
        into = *v;
      else
        damaged(name);
    }
  };
  const auto flag = [&](const char* name, bool& into) {
    if (const std::optional<std::u16string> v = value(name)) {
      if (*v == u"0" || *v == u"1")
        into = *v == u"1";
      else
        damaged(name);
    }
  };
  // Empty is a valid choice here, the custom sheet, and differs from no value at all, which leaves
  // the default sheet.
  if (const std::optional<std::u16string> v = value("sheet")) {
    // A name no longer built in falls back to the first sheet.
    if (v->empty())
      f.sheet.clear();
    else if (readable(*v) && (find_template(ascii(*v)) || *v == utf8::names(printer_roll().name)))
      f.sheet = ascii(*v);
    else
      damaged("sheet");
  }
  text("custom", f.custom);
  // The word for copies is tested last just to keep it from being reported; the form already holds
  // that source by default.
  if (const std::optional<std::u16string> v = value("source")) {
    if (*v == u"list")
      f.source = label_source::list;
    else if (*v == u"series")
      f.source = label_source::series;
    else if (*v == u"table")
      f.source = label_source::table;
    else if (*v != u"copies")
      damaged("source");
  }
  text("copies", f.copies);
  flag("fill", f.fill);
  text("list", f.list);
  text("table", f.table);
  text("code", f.code);
  text("line1", f.lines[0]);
  text("line2", f.lines[1]);
  text("line3", f.lines[2]);
  text("series", f.series);
  text("count", f.count);
  text("step", f.step);
  text("x", f.x);
  text("height", f.height);
  flag("caption", f.options.caption);
  flag("check", f.options.check_character);
  return f;
}

// Any comma that messages::decimal writes becomes a point, so the kept text has one form whatever
// decimal mark the messages use.
std::u16string calibration_text(const calibration& c) {
  const auto figure = [](double mm) {
    std::u16string out = messages::decimal(mm, 2);
    for (char16_t& ch : out)
      if (ch == u',')
        ch = u'.';
    return out;
  };
  return figure(c.x_mm) + u";" + figure(c.y_mm);
}

// Stricter than the dialog's fields: both halves must be there. "1.5;" and ";2" give none, though
// calibration_of_fields would read a blank half as 0.
std::optional<calibration> calibration_of_text(std::u16string_view text) {
  const std::size_t at = text.find(u';');
  if (at == std::u16string_view::npos || at == 0 || at + 1 == text.size())
    return std::nullopt;
  return calibration_of_fields(text.substr(0, at), text.substr(at + 1));
}

std::optional<calibration> calibration_of_fields(std::u16string_view right,
                                                 std::u16string_view down) {
  // A blank field means no shift in that direction, so clearing both fields gives a calibration of
  // 0 and 0 rather than an error.
  const std::optional<double> x = right.empty() ? 0.0 : typed_millimetres(right, true);
  const std::optional<double> y = down.empty() ? 0.0 : typed_millimetres(down, true);
  // The limit applies to the absolute value, so it holds in both directions, and a shift of
  // exactly most_mm is accepted.
  if (!x || !y || std::abs(*x) > calibration_bounds::most_mm ||
      std::abs(*y) > calibration_bounds::most_mm)
    return std::nullopt;
  return calibration{*x, *y};
}
