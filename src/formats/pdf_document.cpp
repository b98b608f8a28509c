#include "formats/pdf_document.h"

#include "formats/pdf_content.h"

#include <charconv>

using pdf_content::append_int;
using pdf_content::append_points;

namespace {

// What the buffer may hold before it goes out: a few pages' worth, few
// system calls for a long document.
constexpr std::size_t block = 64 * 1024;

} // namespace

pdf_document::pdf_document(byte_sink out) : out_(std::move(out)) { start(); }

void pdf_document::start() {
  buffer_.clear();
  sent_ = 0;
  offsets_.assign(2, 0);
  pages_ = 0;
  // The header, with bytes past ASCII so that it reads as binary, and the
  // catalogue; the page tree's slot waits for finish.
  buffer_ += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  begin_object(1);
  buffer_ += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
}

void pdf_document::begin_object(std::size_t number) {
  if (offsets_.size() < number)
    offsets_.resize(number);
  offsets_[number - 1] = position();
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
  const std::size_t page = offsets_.size() + 1, contents = page + 1;
  ++pages_;
  begin_object(page);
  buffer_ += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
  append_points(buffer_, width);
  buffer_ += ' ';
  append_points(buffer_, height);
  buffer_ += "] /Resources << ";
  if (helvetica)
    buffer_ += "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
               "/Encoding /WinAnsiEncoding >> >> ";
  buffer_ += ">> /Contents ";
  append_int(buffer_, static_cast<long long>(contents));
  buffer_ += " 0 R >>\nendobj\n";

  begin_object(contents);
  buffer_ += "<< /Length ";
  append_int(buffer_, static_cast<long long>(content.size()));
  buffer_ += " >>\nstream\n";
  buffer_ += content;
  buffer_ += "endstream\nendobj\n";
  send(block);
}

void pdf_document::finish() {
  begin_object(2);
  buffer_ += "<< /Type /Pages /Count ";
  append_int(buffer_, static_cast<long long>(pages_));
  buffer_ += " /Kids [";
  // Pages are objects 3, 5, 7, ...
  for (std::size_t i = 0; i < pages_; ++i) {
    if (i)
      buffer_ += ' ';
    append_int(buffer_, static_cast<long long>(3 + 2 * i));
    buffer_ += " 0 R";
    send(block);
  }
  buffer_ += "] >>\nendobj\n";

  const std::uint64_t xref = position();
  buffer_ += "xref\n0 ";
  append_int(buffer_, static_cast<long long>(offsets_.size() + 1));
  buffer_ += "\n0000000000 65535 f \n";
  for (std::uint64_t offset : offsets_) {
    // Ten digits, zero-padded: each entry is exactly 20 bytes.
    char digits[24];
    const std::size_t n =
        std::size_t(std::to_chars(digits, digits + sizeof digits, offset).ptr - digits);
    if (n < 10)
      buffer_.append(10 - n, '0');
    buffer_.append(digits, n);
    buffer_ += " 00000 n \n";
    send(block);
  }
  buffer_ += "trailer\n<< /Size ";
  append_int(buffer_, static_cast<long long>(offsets_.size() + 1));
  buffer_ += " /Root 1 0 R >>\nstartxref\n";
  append_int(buffer_, static_cast<long long>(xref));
  buffer_ += "\n%%EOF\n";
  send(0);
}
