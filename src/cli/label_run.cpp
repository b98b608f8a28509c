/*
 * Makes a run of labels page by page and writes it as PDF or ZPL. label_run counts the pages and
 * fills each on request, so a writer handles one page at a time: it fills the page, shows it to
 * the caller's callback, then sends it to the output. run_tally gathers the blank labels of the
 * pages it is given and turns them into status text.
 */
#include "cli/label_run.h"

#include "formats/label_sheet_pdf.h"
#include "formats/pdf_content.h"
#include "formats/symbol_zpl.h"
#include "messages/label_messages.h"
#include "model/layout.h"

std::size_t label_run::pages() const {
  // A sheet that fails its check never reaches sheet_run(), and the writers' loops then run zero
  // times.
  if (check_sheet(sheet) != sheet_problem::none)
    return 0;
  return sheet_run(sheet.labels(), start, texts.count).pages();
}

label_page label_run::page(std::size_t index, const label_medium& medium,
                           const code39::upper_caser& toupper) const {
  return fill_page(sheet, texts, start, index, look, medium, toupper);
}

label_medium printer_medium(int dpi_x, int dpi_y) {
  // One unknown resolution sends both axes to twips: (600, 0) gives the same medium as (0, 0).
  if (dpi_x > 0 && dpi_y > 0)
    return label_medium::printer(dpi_x, dpi_y);
  return label_medium::printer(layout::twips_per_inch, layout::twips_per_inch);
}

std::string paper_name(const label_template& sheet) {
  if (!sheet.page.empty())
    return sheet.page;
  const auto figure = [](double mm) {
    std::string out;
    pdf_content::append_fixed(out, mm, 2);
    return out;
  };
  return "Custom." + figure(sheet.page_width) + "x" + figure(sheet.page_height) + "mm";
}

std::size_t write_run_pdf(const label_run& run, const label_medium& medium,
                          const calibration& shift, const code39::upper_caser& toupper,
                          const byte_sink& out, const page_seen& seen) {
  label_sheet_pdf pdf(out);
  const std::size_t pages = run.pages();
  for (std::size_t p = 0; p < pages; ++p) {
    const label_page page = run.page(p, medium, toupper);
    // Calling an empty std::function would throw, hence the test.
    if (seen)
      seen(page);
    pdf.add_page(run.sheet, page, shift);
  }
  // Called even after zero pages, to close the document.
  pdf.finish();
  return pages;
}

std::size_t write_run_zpl(const label_run& run, int dpi, const code39::upper_caser& toupper,
                          const byte_sink& out, const page_seen& seen) {
  const label_dots size = label_in_dots(run.sheet.label_width, run.sheet.label_height, dpi);
  const std::size_t pages = run.pages();
  for (std::size_t p = 0; p < pages; ++p) {
    const label_page page = run.page(p, label_medium::printer(dpi, dpi), toupper);
    if (seen)
      seen(page);
    // Starts empty with only its size set, and a blank label leaves it so, which keeps its place
    // on the roll. This expects one label a page, since a later filled one would replace an
    // earlier one.
    printer_label label;
    label.label = size;
    for (const filled_label& l : page.labels)
      if (!l.blank())
        label = label_of(l.symbol, run.look, dpi, size);
    out(label_zpl(label));
  }
  return pages;
}

void write_test_page_pdf(const label_template& sheet, const label_medium& medium,
                         const calibration& shift, const byte_sink& out) {
  // An exact medium has no dots to give the test page, so the twips grid stands in.
  const label_medium dots = medium.exact() ? printer_medium(0, 0) : medium;
  label_sheet_pdf pdf(out);
  pdf.add_test_page(sheet, dots.dpi_x, dots.dpi_y, shift);
  pdf.finish();
}

void run_tally::add(const label_page& page, text_source source) {
  ++pages;
  labels += page.labels.size();
  for (const filled_label& l : page.labels) {
    if (!l.blank())
      continue;
    ++blanks;
    // Every blank is counted but only the first ten are named; report() relies on the difference.
    if (named.size() < most_named)
      named.push_back(messages::label_left_blank(l, page.number, source));
  }
}

std::u16string run_tally::page_status(std::size_t run_labels, std::size_t run_pages,
                                      std::size_t names) const {
  // Zero blanks are passed because the run's total is not known here; this page's own follow
  // below.
  std::u16string out = messages::sheet_summary(run_labels, run_pages, 0);
  if (blanks > 0) {
    out += u'\n';
    out += messages::on_this_page(blanks);
    for (std::size_t i = 0; i < named.size() && i < names; ++i) {
      out += u'\n';
      out += named[i];
    }
  }
  return out;
}

std::u16string run_tally::report() const {
  std::u16string out = messages::sheet_summary(labels, pages, blanks);
  for (const std::u16string& line : named) {
    out += u'\n';
    out += line;
  }
  // With 12 blanks, ten lines are listed and an ellipsis stands for the other two.
  if (blanks > named.size())
    out += u"\n\u2026";
  return out;
}
