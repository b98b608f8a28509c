/*
 * Writes drawn symbols as PDF pages of filled rectangles, reusing one string for the page content.
 * Document bytes go to the caller's sink or, by default, into memory_. Pages come first, then
 * finish() closes the document.
 */
#include "formats/symbol_pdf.h"

#include "formats/pdf_content.h"

using pdf_content::append_fine;
using pdf_content::append_int;
using pdf_content::append_points;

symbol_pdf::symbol_pdf()
    : in_memory_(true), document_([this](std::string_view bytes) { memory_ += bytes; }) {}

symbol_pdf::symbol_pdf(byte_sink out) : in_memory_(false), document_(std::move(out)) {}

void symbol_pdf::add_page(const symbol_drawing& symbol) {
  if (!symbol.outcome.drawn())
    return;
  std::string& stream = stream_;
  stream.clear();
  stream.reserve(64 + symbol.bands.size() * 24);
  // Twips from the top-left corner, as the drawing has them.
  stream += "0.05 0 0 -0.05 0 ";
  // The matrix scales by 1/20 and flips y; this entry lifts the origin to the page's top, 72
  // points for 1440 twips.
  append_points(stream, symbol.height);
  stream += " cm\n1 g\n0 0 ";
  append_int(stream, symbol.width);
  stream += ' ';
  append_int(stream, symbol.height);
  stream += " re f\n0 g\n";
  for (const fine_bar& b : vector_bars(symbol)) {
    append_fine(stream, b.left);
    stream += ' ';
    append_int(stream, b.top);
    stream += ' ';
    append_fine(stream, b.width);
    stream += ' ';
    append_int(stream, b.bottom - b.top);
    stream += " re\n";
  }
  stream += "f\n";
  if (symbol.under_bars)
    pdf_content::append_caption(stream, *symbol.under_bars);
  document_.add_page(symbol.width, symbol.height, bool(symbol.under_bars), stream);
}

std::string symbol_pdf::finish() {
  document_.finish();
  std::string done;
  done.swap(memory_);
  // The swap has emptied memory_, so whatever a restarted document writes belongs to the next
  // file.
  if (in_memory_)
    document_.start();
  return done;
}
