#pragma once

#include "formats/byte_sink.h"
#include "formats/pdf_document.h"
#include "model/symbol_drawing.h"

#include <cstddef>
#include <string>

// The whole symbol as a vector PDF, a page a symbol, each page the
// symbol's size with its quiet zone. Bars are filled rectangles in twips (a
// point is 20 twips), so the PDF holds no image and prints at any
// resolution.
class symbol_pdf {
public:
  // Made in memory: finish() returns the file.
  symbol_pdf();
  // Each page goes out as it is made; finish() sends the end and returns
  // nothing. The bytes are those the document in memory would have.
  explicit symbol_pdf(byte_sink out);

  // A refused symbol is skipped.
  void add_page(const symbol_drawing& symbol);
  std::size_t pages() const { return document_.pages(); }
  // The file's bytes when made in memory. The document starts over empty.
  std::string finish();

private:
  bool in_memory_;
  std::string memory_;
  // One page's content stream, its room kept from page to page.
  std::string stream_;
  pdf_document document_;
};
