/*
 * Works out everything the labels dialog shows from one view_of call, with no state kept between
 * calls. The caller passes the form together with the reading read_form made of that same form;
 * view_of then lays out the page asked for and words its status. It leaves early when the form
 * does not read or when its first label stands for all and is blank, so what is set before those
 * exits holds in each case. focus_from is applied to the resulting view.
 */
#include "app/label_view.h"

#include "messages/messages.h"
#include "messages/texts.h"
#include "model/builtin_templates.h"
#include "model/custom_sheet.h"
#include "model/label_look.h"
#include "model/millimetres.h"
#include "model/print_quality.h"

#include <algorithm>

// Makes the same three-way choice as read_form, but drops the reason for a failure, which the
// reading already carries.
std::optional<label_template> sheet_of(const label_form& f, const printer_media& media) {
  if (f.sheet == printer_roll().name)
    return printer_roll_on(media);
  return f.sheet.empty() ? parse_custom_sheet(f.custom).sheet : find_template(f.sheet);
}

label_view view_of(const label_view_input& in) {
  const label_form& f = in.form;
  label_view v;
  v.custom = f.sheet.empty();
  v.copies = f.source == label_source::copies && !f.fill;
  v.fill = f.source == label_source::copies;
  v.list = f.source == label_source::list;
  v.series = f.source == label_source::series;
  v.text = f.source == label_source::copies;
  v.table = f.source == label_source::table;
  // The names can be there even when the form failed later on, so the choices stay on offer. With
  // fields A and B they are {A} and {B}, and the hint is {A}; the test for empty also keeps
  // front() valid.
  if (v.table && !in.reading.fields.empty()) {
    v.fields_line = messages::table_fields(in.reading.fields);
    for (const std::u16string& name : in.reading.fields)
      v.choices.push_back(u"{" + name + u"}");
    v.code_hint = v.choices.front();
  }
  v.calibration = in.printer_found;
  v.print = in.reading.run.has_value() && !in.busy;
  v.test_page = in.reading.labels > 0 && !in.busy;
  if (!in.reading.run) {
    // Without a run the sheet is worked out again from the form, so the preview keeps its paper
    // while some other field is wrong.
    v.sheet = sheet_of(f, in.media);
    // The printer's roll without its size says so in the status alone.
    if (!v.sheet && f.sheet != printer_roll().name)
      v.no_sheet = texts::labels_no_sheet;
    v.status = in.reading.problem;
    v.problem = true;
    return v;
  }
  const label_run& run = *in.reading.run;
  v.height_hint =
      messages::decimal(millimetres::of_twips(default_bar_height(run.sheet, run.look)), 1);
  const std::size_t pages = run.pages();
  // Pages count from 0: page 5 asked of a run of 3 becomes 2. A run with no pages gives 0 instead
  // of wrapping below zero.
  v.page = std::min(in.page, pages ? pages - 1 : 0);
  v.sheet = run.sheet;
  // The preview uses the PDF layout; quality and status below use the printer's when its dots are
  // known.
  v.shown = run.page(v.page, label_medium::pdf(), in.upper);
  // A start at label 4 marks 3 labels as used, on the first page alone.
  v.used = v.page == 0 ? run.start - 1 : 0;
  v.page_line = messages::page_of_pages(v.page + 1, pages);
  v.previous = v.page > 0;
  v.next = v.page + 1 < pages;
  // A first label left blank that stands for every one (the window's
  // "Codice a barre" on narrow labels): said at once, and nothing to print
  // or export.
  if (first_stands_for_all(run.texts.source) && !v.shown->labels.empty() &&
      v.shown->labels.front().blank()) {
    v.status = messages::no_label_has_bars(v.shown->labels.front(), run.texts.count);
    v.problem = true;
    // The run does read, so printing was enabled above and has to be withdrawn here; the test page
    // stays available.
    v.print = false;
    return v;
  }

  const bool dots = in.dpi_x > 0 && in.dpi_y > 0;
  const label_page laid =
      dots ? run.page(v.page, label_medium::printer(in.dpi_x, in.dpi_y), in.upper) : *v.shown;
  if (const std::optional<print_quality> q = page_quality(laid))
    v.quality = messages::quality_lines(*q, in.dpi_x);
  // Just the page shown is tallied; the run's totals are passed separately to page_status.
  run_tally tally;
  tally.add(laid, run.texts.source);
  v.status = tally.page_status(run.texts.count, pages, blanks_named);
  return v;
}

page_turner focus_from(page_turner focused, const label_view& v) {
  const auto enabled = [&v](page_turner t) {
    return (t == page_turner::previous && v.previous) || (t == page_turner::next && v.next);
  };
  if (focused == page_turner::none || enabled(focused))
    return focused;
  // The focus is on one of the two turners here, as none has already returned, so the other is
  // simply the opposite one.
  const page_turner other =
      focused == page_turner::next ? page_turner::previous : page_turner::next;
  return enabled(other) ? other : page_turner::none;
}
