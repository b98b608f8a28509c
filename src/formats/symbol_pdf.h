#pragma once

// symbol_pdf.h: the whole symbol as a vector PDF, a page a symbol, each page
// the symbol's size with its quiet zone.
//
//   class symbol_pdf {
//   public:
//     void add_page(const symbol_drawing& symbol);   // refused ones are skipped
//     std::size_t pages() const;
//     std::string finish();                          // the whole file; then empty
//   };
//
// Bars are filled rectangles in twips (a point is 20 twips), so the PDF
// holds no image and prints at any resolution.

#include "model/symbol_drawing.h"

#include <cstddef>
#include <string>
#include <vector>

class symbol_pdf {
public:
  symbol_pdf();

  void add_page(const symbol_drawing& symbol);
  std::size_t pages() const { return pages_.size(); }
  // The file's bytes, ready to write. The document starts over empty.
  std::string finish();

private:
  void begin_object(std::size_t number);

  std::string out_;
  // Byte offsets of objects 1, 2, ... for the cross-reference table.
  std::vector<std::size_t> offsets_;
  std::vector<std::size_t> pages_;
};
