#include "formats/pdf_document.h"

#include "formats/pdf_content.h"

#include "formats/flate.h"

#include <charconv>

using pdf_content::append_int;
using pdf_content::append_points;

namespace {

// What the buffer may hold before it goes out: a few pages' worth, few
// system calls for a long document.
constexpr std::size_t block = 64 * 1024;

// Objects in a cross-reference section written before the end: 512 KB of
// offsets, and a dozen sections for the pages of a warehouse's year.
constexpr std::size_t section_objects = 65536;
constexpr std::size_t long_document = 4096;

// The font /F1 the line under the bars is set in, as a resource.
constexpr const char* helvetica_font =
    "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
    "/Encoding /WinAnsiEncoding >> >> ";

// Ten digits, zero-padded, and the rest: each entry is exactly 20 bytes.
void append_entry(std::string& out, std::uint64_t offset) {
  char digits[24];
  const std::size_t n =
      std::size_t(std::to_chars(digits, digits + sizeof digits, offset).ptr - digits);
  if (n < 10)
    out.append(10 - n, '0');
  out.append(digits, n);
  out += " 00000 n \n";
}

void append_subsection(std::string& out, std::size_t first, std::size_t count) {
  append_int(out, static_cast<long long>(first));
  out += ' ';
  append_int(out, static_cast<long long>(count));
  out += '\n';
}

} // namespace

pdf_document::pdf_document(byte_sink out) : out_(std::move(out)) { start(); }

void pdf_document::start() {
  buffer_.clear();
  sent_ = 0;
  offsets_.clear();
  first_ = 1;
  next_ = 3;
  tree_ = 0;
  previous_section_ = 0;
  pages_ = 0;
  page_runs_.clear();
  // The header, with bytes past ASCII so that it reads as binary, and the
  // catalogue; the page tree's slot waits for finish.
  buffer_ += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  begin_object(1);
  buffer_ += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
}

void pdf_document::begin_object(std::size_t number) {
  if (number == 2) {
    tree_ = position();
  } else {
    // A long document's offsets in one block of a section's size, asked
    // once. Left to grow, the vector doubled past it: a page is two
    // objects and the section is due only after both, so its 65,537th
    // offset took a block of 131,072 (1 MB kept, 1.5 MB at the step). A
    // short document never asks for it.
    if (offsets_.size() == long_document)
      offsets_.reserve(section_objects + 1);
    offsets_.push_back(position());
  }
  append_int(buffer_, static_cast<long long>(number));
  buffer_ += " 0 obj\n";
}

void pdf_document::send(std::size_t at_least) {
  if (buffer_.empty() || buffer_.size() < at_least)
    return;
  out_(buffer_);
  sent_ += buffer_.size();
  buffer_.clear();
}

void pdf_document::add_page(int width, int height, bool helvetica, std::string_view content) {
  add_page(width, height, helvetica, content, {}, false);
}

void pdf_document::append_stream(std::string_view entries, std::string_view content, bool deflate) {
  const std::string packed = deflate ? deflated(content) : std::string();
  if (deflate)
    content = packed;
  buffer_ += "<< /Length ";
  append_int(buffer_, static_cast<long long>(content.size()));
  if (deflate)
    buffer_ += " /Filter /FlateDecode";
  buffer_ += entries;
  buffer_ += " >>\nstream\n";
  buffer_ += content;
  // A deflated stream need not end in a newline; the keyword goes on a line
  // of its own either way.
  if (deflate)
    buffer_ += '\n';
  buffer_ += "endstream\nendobj\n";
}

void pdf_document::section_if_due() {
  if (offsets_.size() >= section_objects)
    write_section(false);
  send(block);
}

std::size_t pdf_document::add_form(int width, int height, bool helvetica, std::string_view content,
                                   bool deflate) {
  const std::size_t form = next_++;
  begin_object(form);
  std::string entries = " /Type /XObject /Subtype /Form /BBox [0 0 ";
  append_int(entries, width);
  entries += ' ';
  append_int(entries, height);
  entries += "] /Resources << ";
  if (helvetica)
    entries += helvetica_font;
  entries += ">>";
  append_stream(entries, content, deflate);
  section_if_due();
  return form;
}

void pdf_document::add_page(int width, int height, bool helvetica, std::string_view content,
                            std::string_view xobjects, bool deflate) {
  const std::size_t page = next_, contents = page + 1;
  next_ += 2;
  ++pages_;
  if (page_runs_.empty() || page_runs_.back().first + 2 * page_runs_.back().count != page)
    page_runs_.push_back({page, 0});
  ++page_runs_.back().count;
  begin_object(page);
  buffer_ += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
  append_points(buffer_, width);
  buffer_ += ' ';
  append_points(buffer_, height);
  buffer_ += "] /Resources << ";
  if (helvetica)
    buffer_ += helvetica_font;
  if (!xobjects.empty()) {
    buffer_ += "/XObject << ";
    buffer_ += xobjects;
    buffer_ += " >> ";
  }
  buffer_ += ">> /Contents ";
  append_int(buffer_, static_cast<long long>(contents));
  buffer_ += " 0 R >>\nendobj\n";

  begin_object(contents);
  append_stream({}, content, deflate);
  section_if_due();
}

void pdf_document::finish() {
  begin_object(2);
  buffer_ += "<< /Type /Pages /Count ";
  append_int(buffer_, static_cast<long long>(pages_));
  buffer_ += " /Kids [";
  // Pages are objects 3, 5, 7, ..., a form between two runs of them.
  bool first = true;
  for (const page_run& run : page_runs_)
    for (std::size_t i = 0; i < run.count; ++i) {
      if (!first)
        buffer_ += ' ';
      first = false;
      append_int(buffer_, static_cast<long long>(run.first + 2 * i));
      buffer_ += " 0 R";
      send(block);
    }
  buffer_ += "] >>\nendobj\n";
  write_section(true);
  send(0);
}

void pdf_document::write_section(bool last) {
  const std::uint64_t at = position();
  buffer_ += "xref\n";
  std::size_t from = 0; // in offsets_
  if (previous_section_ == 0) {
    // Object 0 heads the free list; 1 is the catalogue.
    append_subsection(buffer_, 0, last ? next_ : 2);
    buffer_ += "0000000000 65535 f \n";
    append_entry(buffer_, offsets_[0]);
    if (last)
      append_entry(buffer_, tree_);
    else if (offsets_.size() > 1)
      append_subsection(buffer_, 3, offsets_.size() - 1);
    from = 1;
  } else {
    if (last) {
      append_subsection(buffer_, 2, 1);
      append_entry(buffer_, tree_);
    }
    if (!offsets_.empty())
      append_subsection(buffer_, first_, offsets_.size());
  }
  for (std::size_t i = from; i < offsets_.size(); ++i) {
    append_entry(buffer_, offsets_[i]);
    send(block);
  }
  buffer_ += "trailer\n<< /Size ";
  append_int(buffer_, static_cast<long long>(next_));
  buffer_ += " /Root 1 0 R";
  if (previous_section_ != 0) {
    buffer_ += " /Prev ";
    append_int(buffer_, static_cast<long long>(previous_section_));
  }
  buffer_ += " >>\nstartxref\n";
  append_int(buffer_, static_cast<long long>(at));
  buffer_ += "\n%%EOF\n";
  previous_section_ = at;
  first_ = next_;
  offsets_.clear();
}
