#include "formats/printed_page_pdf.h"

#include "formats/pdf_content.h"
#include "formats/pdf_document.h"
#include "model/caption.h"
#include "model/layout.h"
#include "model/page_dots.h"

using pdf_content::append_int;
using pdf_content::append_ratio;

namespace {

// The sheet in twips, in whole points: A4 as the print job has always sent
// it (595 by 842), upright or across; a longer sheet as long as the page.
struct sheet {
  int width, height;
};

sheet sheet_of(const page_paper& paper) {
  if (paper == paper::a4_upright)
    return {595 * 20, 842 * 20};
  if (paper == paper::a4_across)
    return {842 * 20, 595 * 20};
  const auto points = [](int twips) { return (twips + 10) / 20 * 20; };
  return {points(paper.width), points(paper.height)};
}

// The fill colour, as grey when it is one.
void append_color(std::string& stream, code39::color c) {
  const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
  append_ratio(stream, r, 255, 3);
  if (r == g && g == b) {
    stream += " g\n";
    return;
  }
  stream += ' ';
  append_ratio(stream, g, 255, 3);
  stream += ' ';
  append_ratio(stream, b, 255, 3);
  stream += " rg\n";
}

// Rectangles (left, top, right, bottom) in painting order, each filled on
// its own as a rectangle: a reader's rasteriser takes a lone rectangle on
// whole device dots, where a path of several may gain a row at a shared
// edge.
template <class Rects, class Edges>
void append_rects(std::string& stream, const Rects& rects, Edges edges) {
  bool first = true;
  code39::color now = 0;
  for (const auto& r : rects) {
    if (first || r.c != now)
      append_color(stream, r.c);
    first = false;
    now = r.c;
    const auto [left, top, right, bottom] = edges(r);
    append_int(stream, left);
    stream += ' ';
    append_int(stream, top);
    stream += ' ';
    append_int(stream, right - left);
    stream += ' ';
    append_int(stream, bottom - top);
    stream += " re f\n";
  }
}

struct edges_of {
  int left, top, right, bottom;
};

} // namespace

std::string printed_page_pdf(const page_content& page, int dpi_x, int dpi_y) {
  const bool known = dpi_x > 0 && dpi_y > 0;
  const sheet paper = sheet_of(page.paper);
  std::string stream;
  // Units of the page: a printer's dots across and down, or twips, from
  // the paper's top-left corner.
  const int across = known ? dpi_x : layout::twips_per_inch;
  const int down = known ? dpi_y : layout::twips_per_inch;
  append_ratio(stream, 72, across, 9);
  stream += " 0 0 -";
  append_ratio(stream, 72, down, 9);
  stream += " 0 ";
  append_int(stream, paper.height / 20);
  stream += " cm\n";
  if (known) {
    append_rects(stream, page_dots(page, dpi_x, dpi_y), [](const dot_rect& r) {
      return edges_of{r.left, r.top, r.right, r.bottom};
    });
    // The line under the bars on the same dots, centred on the bars; its
    // em as tall as on paper either way.
    if (page.line) {
      append_color(stream, page.line->c);
      pdf_content::append_caption(
          stream, caption_on_grid(*page.line, page_grid(page, dpi_x, dpi_y), dpi_y), dpi_x, dpi_y);
    }
  } else {
    append_rects(stream, page.rects, [](const twips_rect& r) {
      return edges_of{r.left, r.top, r.left + r.width, r.top + r.height};
    });
    if (page.line) {
      append_color(stream, page.line->c);
      pdf_content::append_caption(stream, *page.line);
    }
  }

  std::string file;
  pdf_document document([&file](std::string_view bytes) { file += bytes; });
  document.add_page(paper.width, paper.height, bool(page.line), stream);
  document.finish();
  return file;
}
