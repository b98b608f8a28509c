#pragma once

#include "formats/byte_sink.h"
#include "model/label_look.h"
#include "model/label_pages.h"
#include "model/label_placement.h"
#include "model/label_template.h"
#include "model/label_texts.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A run of labels as the command line and both windows make it: the sheet,
// what goes on it, from which position, how its symbols look.
struct label_run {
  label_template sheet;
  label_texts texts;
  int start = 1;
  label_look look;

  std::size_t pages() const;
  // The page at an index from 0, filled for a medium.
  label_page page(std::size_t index, const label_medium& medium,
                  const code39::upper_caser& toupper) const;
};

// Where a printer's page is laid: its whole dots, or twips (true size, each
// edge on a twentieth of a point) when its resolution is unknown (0).
label_medium printer_medium(int dpi_x, int dpi_y);

// The paper a print queue is asked for: "A4", "Letter"…, or a page of its
// own size as "Custom.WIDTHxHEIGHTmm".
std::string paper_name(const label_template& sheet);

// Each page as it is made, for the labels it left blank.
using page_seen = std::function<void(const label_page& page)>;

// The run as one PDF, each page filled and written in turn: in exact
// millimetres on a PDF medium, on a printer's dots moved back by its
// calibration otherwise. Returns the pages written.
std::size_t write_run_pdf(const label_run& run, const label_medium& medium,
                          const calibration& shift, const code39::upper_caser& toupper,
                          const byte_sink& out, const page_seen& seen = {});

// A roll's run as one ZPL file for a label printer at dpi, a label a text:
// a blank label's place stays, empty, as on a sheet. Returns the labels
// written.
std::size_t write_run_zpl(const label_run& run, int dpi, const code39::upper_caser& toupper,
                          const byte_sink& out, const page_seen& seen = {});

// "Pagina di prova" of a sheet as a one-page PDF for a printer.
void write_test_page_pdf(const label_template& sheet, const label_medium& medium,
                         const calibration& shift, const byte_sink& out);

// What a run left blank, counted as its pages are made, and the first
// labels named ("riga N: …"), for a message box.
struct run_tally {
  std::size_t labels = 0, pages = 0, blanks = 0;
  std::vector<std::u16string> named; // at most `most_named`
  static constexpr std::size_t most_named = 10;

  void add(const label_page& page, text_source source);
  // The summary, then the labels named, one a line.
  std::u16string report() const;
  // A dialog's status while it shows one page (the tally of that page):
  // the whole run's labels and pages, then this page's blanks with the
  // first `names` of them, one a line.
  std::u16string page_status(std::size_t run_labels, std::size_t run_pages,
                             std::size_t names) const;
};
