#include "formats/label_sheet_pdf.h"

#include "formats/pdf_content.h"
#include "model/test_page.h"

using pdf_content::append_fixed;
using pdf_content::append_int;
using pdf_content::append_points;
using pdf_content::append_ratio;

namespace {

// Hundredths of a twip: 0.2 micrometres, finer than any printer.
constexpr int twip_decimals = 2;

void append_dot_rect(std::string& stream, const dot_rect& r) {
  append_int(stream, r.left);
  stream += ' ';
  append_int(stream, r.top);
  stream += ' ';
  append_int(stream, r.right - r.left);
  stream += ' ';
  append_int(stream, r.bottom - r.top);
  // Each filled on its own: a reader's rasteriser takes a lone rectangle on
  // whole device dots, where a path of several may gain a row at a shared
  // edge.
  stream += " re f\n";
}

} // namespace

label_sheet_pdf::label_sheet_pdf(byte_sink out) : document_(std::move(out)) {}

// Units of the printer's dots from the paper's top-left corner.
void label_sheet_pdf::begin_on_dots(const label_template& sheet, int dpi_x, int dpi_y) {
  stream_.clear();
  append_ratio(stream_, 72, dpi_x, 9);
  stream_ += " 0 0 -";
  append_ratio(stream_, 72, dpi_y, 9);
  stream_ += " 0 ";
  append_points(stream_, page_height_twips(sheet));
  stream_ += " cm\n0 g\n";
}

void label_sheet_pdf::add_page(const label_template& sheet, const label_page& page,
                               const calibration& shift) {
  bool lines = false;
  if (page.medium.exact()) {
    const exact_shapes shapes = page_exact(page);
    stream_.clear();
    // Twips from the paper's top-left corner.
    stream_ += "0.05 0 0 -0.05 0 ";
    append_points(stream_, page_height_twips(sheet));
    stream_ += " cm\n0 g\n";
    for (const exact_rect& r : shapes.bars) {
      append_fixed(stream_, r.left, twip_decimals);
      stream_ += ' ';
      append_fixed(stream_, r.top, twip_decimals);
      stream_ += ' ';
      append_fixed(stream_, r.width, twip_decimals);
      stream_ += ' ';
      append_fixed(stream_, r.height, twip_decimals);
      stream_ += " re\n";
    }
    if (!shapes.bars.empty())
      stream_ += "f\n";
    for (const caption& c : shapes.lines)
      pdf_content::append_caption(stream_, c);
    lines = !shapes.lines.empty();
  } else {
    const int dx = page.medium.dpi_x, dy = page.medium.dpi_y;
    const dot_shapes shapes = page_on_dots(page, shift);
    begin_on_dots(sheet, dx, dy);
    for (const dot_rect& r : shapes.bars)
      append_dot_rect(stream_, r);
    // Its em as tall as on paper either way.
    for (const caption& c : shapes.lines)
      pdf_content::append_caption(stream_, c, dx, dy);
    lines = !shapes.lines.empty();
  }
  document_.add_page(page_width_twips(sheet), page_height_twips(sheet), lines, stream_);
}

void label_sheet_pdf::add_test_page(const label_template& sheet, int dpi_x, int dpi_y,
                                    const calibration& shift) {
  const test_page_dots page = test_page_on_dots(test_page_of(sheet), dpi_x, dpi_y, shift);
  begin_on_dots(sheet, dpi_x, dpi_y);
  for (const dot_rect& r : page.lines)
    append_dot_rect(stream_, r);
  for (const caption& c : page.numbers)
    pdf_content::append_caption(stream_, c, dpi_x, dpi_y);
  document_.add_page(page_width_twips(sheet), page_height_twips(sheet), !page.numbers.empty(),
                     stream_);
}
