#include "formats/symbol_pdf.h"

#include <charconv>
#include <cstdio>

// Objects: 1 the catalogue, 2 the page tree, then for each page its page
// object and its content stream. The page tree is written last, when all
// pages are known; its offset slot is kept from the start.

namespace {

void append_int(std::string& out, long long v) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Twips as points: a twentieth, written exactly.
void append_points(std::string& out, int twips) {
  append_int(out, twips / 20);
  if (const int rest = twips % 20) {
    out += '.';
    const int hundredths = rest * 5;
    out += char('0' + hundredths / 10);
    if (hundredths % 10)
      out += char('0' + hundredths % 10);
  }
}

// Thousandths of a twip as twips: whole ones as integers, the rest with
// the decimals they need.
void append_fine(std::string& out, long long v) {
  if (v < 0) {
    out += '-';
    v = -v;
  }
  append_int(out, v / 1000);
  if (long long rest = v % 1000) {
    out += '.';
    for (long long unit = 100; rest; unit /= 10) {
      out += char('0' + rest / unit);
      rest %= unit;
    }
  }
}

// Advance widths of Helvetica, one of the fonts every PDF reader has, in
// thousandths of an em, for printable ASCII in WinAnsiEncoding, from space
// to "~": what centring the line under the bars needs. Data characters are
// among them, and a Full ASCII text's too.
int helvetica_width(char16_t c) {
  static constexpr short widths[95] = {
      278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, // space-/
      556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, // 0-?
      1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // @-O
      667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, // P-_
      333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, // `-o
      556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,      // p-~
  };
  return c >= 0x20 && c <= 0x7E ? widths[c - 0x20] : 278;
}

// The line under the bars as Helvetica text, clipped to its box. The page
// is in twips with y downward, so the text matrix turns the letters upright.
void append_caption(std::string& stream, const caption& line) {
  long long width = 0;
  for (char16_t c : line.text)
    width += helvetica_width(c);
  const long long left = line.centre - width * line.size / 2000;
  stream += "q\n";
  append_int(stream, line.box.left);
  stream += ' ';
  append_int(stream, line.box.top);
  stream += ' ';
  append_int(stream, line.box.width);
  stream += ' ';
  append_int(stream, line.box.height);
  stream += " re W n\nBT /F1 ";
  append_int(stream, line.size);
  stream += " Tf 1 0 0 -1 ";
  append_int(stream, left);
  stream += ' ';
  append_int(stream, line.baseline);
  stream += " Tm (";
  for (char16_t c : line.text) {
    // The line is ASCII; a string's delimiters are escaped.
    if (c == u'(' || c == u')' || c == u'\\')
      stream += '\\';
    stream += char(c);
  }
  stream += ") Tj ET\nQ\n";
}

} // namespace

symbol_pdf::symbol_pdf() { finish(); }

void symbol_pdf::begin_object(std::size_t number) {
  if (offsets_.size() < number)
    offsets_.resize(number);
  offsets_[number - 1] = out_.size();
  append_int(out_, static_cast<long long>(number));
  out_ += " 0 obj\n";
}

void symbol_pdf::add_page(const symbol_drawing& symbol) {
  if (!symbol.outcome.drawn())
    return;
  const std::size_t page = offsets_.size() + 1, contents = page + 1;
  pages_.push_back(page);

  std::string stream;
  stream.reserve(64 + symbol.bands.size() * 24);
  // Twips from the top-left corner, as the drawing has them.
  stream += "0.05 0 0 -0.05 0 ";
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
    append_caption(stream, *symbol.under_bars);

  begin_object(page);
  out_ += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
  append_points(out_, symbol.width);
  out_ += ' ';
  append_points(out_, symbol.height);
  out_ += "] /Resources << ";
  if (symbol.under_bars)
    out_ += "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
            "/Encoding /WinAnsiEncoding >> >> ";
  out_ += ">> /Contents ";
  append_int(out_, static_cast<long long>(contents));
  out_ += " 0 R >>\nendobj\n";

  begin_object(contents);
  out_ += "<< /Length ";
  append_int(out_, static_cast<long long>(stream.size()));
  out_ += " >>\nstream\n";
  out_ += stream;
  out_ += "endstream\nendobj\n";
}

std::string symbol_pdf::finish() {
  std::string done;
  if (!out_.empty()) {
    begin_object(2);
    out_ += "<< /Type /Pages /Count ";
    append_int(out_, static_cast<long long>(pages_.size()));
    out_ += " /Kids [";
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      if (i)
        out_ += ' ';
      append_int(out_, static_cast<long long>(pages_[i]));
      out_ += " 0 R";
    }
    out_ += "] >>\nendobj\n";

    const std::size_t xref = out_.size();
    out_ += "xref\n0 ";
    append_int(out_, static_cast<long long>(offsets_.size() + 1));
    out_ += "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets_) {
      char entry[24];
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      out_ += entry;
    }
    out_ += "trailer\n<< /Size ";
    append_int(out_, static_cast<long long>(offsets_.size() + 1));
    out_ += " /Root 1 0 R >>\nstartxref\n";
    append_int(out_, static_cast<long long>(xref));
    out_ += "\n%%EOF\n";
    done.swap(out_);
  }
  // A new document: header (with bytes past ASCII, so it reads as binary)
  // and the catalogue; the page tree's slot waits for finish.
  out_.clear();
  offsets_.assign(2, 0);
  pages_.clear();
  out_ += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  begin_object(1);
  out_ += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  return done;
}
