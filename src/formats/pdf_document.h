#pragma once

#include "formats/byte_sink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A PDF of vector pages written as it is made: each page goes to the sink
// (in blocks, not a write a number), and only the byte offsets of the
// objects not yet in a cross-reference section are kept. A document of up
// to 65,536 objects has one section at the end, as any; a longer one gets a
// section for each 65,536 objects as they are written, each pointing back
// to the one before (/Prev, as incremental updates do), so a million pages
// keep the offsets of 65,536 objects and no more.
//
// Objects: 1 the catalogue, 2 the page tree, then for each page its page
// object and its content stream, a form XObject where one is made before
// the page that first draws it. The page tree is written last, when all
// pages are known, and is in the last section.
//
// A page's content stream, and a form's, may be compressed (Flate, by
// formats/flate): sheets of labels are; exports and the printed page stay as they
// were, byte for byte.
class pdf_document {
public:
  // Begins the document: its header and catalogue.
  explicit pdf_document(byte_sink out);
  pdf_document(const pdf_document&) = delete;
  pdf_document& operator=(const pdf_document&) = delete;

  // A page of width by height twips (a point is 20) with its content
  // stream; helvetica gives it the font /F1 that the line under the bars
  // is set in.
  void add_page(int width, int height, bool helvetica, std::string_view content);
  // The same, the content deflated, with the form XObjects it draws named
  // in its resources: xobjects holds "/NAME N 0 R" entries.
  void add_page(int width, int height, bool helvetica, std::string_view content,
                std::string_view xobjects, bool deflate);
  // A form XObject of width by height twips of content (its bounding box
  // from 0, 0), written now; its object number, for a page to draw it.
  std::size_t add_form(int width, int height, bool helvetica, std::string_view content,
                       bool deflate);
  std::size_t pages() const { return pages_; }

  // The page tree, the cross-reference table and the trailer; every byte
  // is then out.
  void finish();
  // Begins a new document on the same sink.
  void start();

private:
  // Objects come in order: 1, then 3, 4, ...; 2 at the end.
  void begin_object(std::size_t number);
  std::uint64_t position() const { return sent_ + buffer_.size(); }
  // Hands the buffer to the sink once it is this large, and at the end.
  void send(std::size_t at_least);
  // The cross-reference section of the objects kept, and its trailer.
  void write_section(bool last);
  // A stream object's dictionary entries after /Length, its bytes, and its
  // end; deflated when asked.
  void append_stream(std::string_view entries, std::string_view content, bool deflate);
  void section_if_due();

  byte_sink out_;
  std::string buffer_;
  std::uint64_t sent_ = 0;
  // Byte offsets of the objects not yet in a section (64 bits: a 32-bit
  // program too may write more than 4 GB): from first_ on, or in the first
  // section object 1 and then 3 on.
  std::vector<std::uint64_t> offsets_;
  std::size_t first_ = 1;
  std::size_t next_ = 3; // the number the next page takes
  std::uint64_t tree_ = 0;
  std::uint64_t previous_section_ = 0; // none yet
  std::size_t pages_ = 0;
  // The page objects as runs of numbers two apart (page, contents, page,
  // ...): one run for a document without forms, one more after each form.
  struct page_run {
    std::size_t first, count;
  };
  std::vector<page_run> page_runs_;
};
