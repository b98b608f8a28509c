#pragma once

// label_sheet_pdf.h: sheets of labels as a vector PDF, a page a sheet, each
// page the sheet's paper. Pages go out as they are made, so a run of a
// hundred thousand labels holds one page at a time.
//
// A page filled for a PDF lays its bars at exact millimetres (twips to the
// hundredth); one filled for a printer lays them on the printer's whole
// dots, every narrow bar and space n dots and every wide one 2n, moved back
// by the printer's calibration.
//
// Content streams are deflated. On a PDF's exact millimetres a symbol that
// two labels of a page carry (copies) is drawn once, as a form XObject
// placed on each, and kept for the pages after; a printer's page keeps
// each label's own whole dots.

#include "formats/byte_sink.h"
#include "formats/pdf_document.h"
#include "model/label_pages.h"
#include "model/label_placement.h"
#include "model/label_template.h"

#include <cstddef>
#include <string>
#include <vector>

class label_sheet_pdf {
public:
  explicit label_sheet_pdf(byte_sink out);

  // A page of labels on the sheet's paper; a calibration moves only a page
  // filled for a printer.
  void add_page(const label_template& sheet, const label_page& page, const calibration& shift = {});
  // "Pagina di prova" on a printer's dots, moved back by its calibration.
  void add_test_page(const label_template& sheet, int dpi_x, int dpi_y,
                     const calibration& shift = {});

  std::size_t pages() const { return document_.pages(); }
  // The page tree and the rest: every byte is then out.
  void finish() { document_.finish(); }

private:
  void begin_on_dots(const label_template& sheet, int dpi_x, int dpi_y);

  // A form drawn for a symbol: the text its symbol carries, its name on the
  // page, its object, the label size it was laid out on.
  // A form is what a label shows: its symbol and its lines of text.
  struct form {
    std::u16string text;
    std::vector<std::u16string> lines;
    std::string name;
    std::size_t object;
    int width, height;
  };
  // The label's shapes as a form's stream, from its top-left corner.
  std::string form_stream(const exact_shapes& shapes, int left, int top) const;

  // One page's content stream, its room kept from page to page.
  std::string stream_;
  pdf_document document_;
  // No more than most_forms, so that a run of a million labels keeps no
  // more, and a label looks through no more.
  std::vector<form> forms_;
  static constexpr std::size_t most_forms = 256;
};
