#include "formats/symbol_svg.h"

#include "formats/pdf_content.h"
#include "model/layout.h"

using pdf_content::append_fine;
using pdf_content::append_int;

namespace {

// Twips as millimetres with three decimals, rounded: 1440 twips are 25.4 mm.
void append_mm(std::string& out, int twips) {
  const long long micrometres =
      (twips * 25400LL + layout::twips_per_inch / 2) / layout::twips_per_inch;
  append_int(out, micrometres / 1000);
  out += '.';
  const long long rest = micrometres % 1000;
  out += char('0' + rest / 100);
  out += char('0' + rest / 10 % 10);
  out += char('0' + rest % 10);
}

// A character of the line under the bars in XML's text: Full ASCII lets
// markup's own characters in.
void append_xml(std::string& out, char16_t c) {
  switch (c) {
  case u'&':
    out += "&amp;";
    break;
  case u'<':
    out += "&lt;";
    break;
  case u'>':
    out += "&gt;";
    break;
  default:
    out += char(c);
  }
}

} // namespace

std::string symbol_svg(const symbol_drawing& symbol) {
  if (!symbol.outcome.drawn())
    return {};
  std::string out;
  out.reserve(400 + symbol.bands.size() * 16);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  append_mm(out, symbol.width);
  out += "mm\" height=\"";
  append_mm(out, symbol.height);
  out += "mm\" viewBox=\"0 0 ";
  append_int(out, symbol.width);
  out += ' ';
  append_int(out, symbol.height);
  out += "\" shape-rendering=\"crispEdges\">\n<rect width=\"";
  append_int(out, symbol.width);
  out += "\" height=\"";
  append_int(out, symbol.height);
  out += "\" fill=\"#FFFFFF\"/>\n<path fill=\"#000000\" d=\"";
  // One path of rectangles: each bar is a move, a width, a height, back.
  bool first = true;
  for (const fine_bar& b : vector_bars(symbol)) {
    if (!first)
      out += ' ';
    first = false;
    out += 'M';
    append_fine(out, b.left);
    out += ' ';
    append_int(out, b.top);
    out += 'h';
    append_fine(out, b.width);
    out += 'v';
    append_int(out, b.bottom - b.top);
    out += 'h';
    append_fine(out, -b.width);
    out += 'z';
  }
  out += "\"/>\n";
  if (symbol.under_bars) {
    // The line under the bars, clipped to its box so that no letter can
    // reach the bars or the quiet zone.
    const caption& line = *symbol.under_bars;
    out += "<clipPath id=\"under-bars\"><rect x=\"";
    append_int(out, line.box.left);
    out += "\" y=\"";
    append_int(out, line.box.top);
    out += "\" width=\"";
    append_int(out, line.box.width);
    out += "\" height=\"";
    append_int(out, line.box.height);
    out += "\"/></clipPath>\n<text clip-path=\"url(#under-bars)\" x=\"";
    append_int(out, line.centre);
    out += "\" y=\"";
    append_int(out, line.baseline);
    out += "\" xml:space=\"preserve\" font-family=\"sans-serif\" font-size=\"";
    append_int(out, line.size);
    out += "\" text-anchor=\"middle\" fill=\"#000000\">";
    // The line is ASCII: data characters, or a Full ASCII text.
    for (char16_t c : line.text)
      append_xml(out, c);
    out += "</text>\n";
  }
  out += "</svg>\n";
  return out;
}
