/*
 * Turns each page of labels, or a test page, into one content stream and hands it with the paper's
 * size to document_. On an exact medium the stream is in twips, and a repeated label becomes a
 * form object, written out before the page that first draws it and kept in forms_ for later pages.
 * On other media the stream is in printer dots, with bars drawn in place. Both kinds share
 * stream_, emptied at the start of each page, and open with a matrix that makes y run downward.
 */
#include "formats/label_sheet_pdf.h"

#include "formats/pdf_content.h"
#include "model/test_page.h"

#include <algorithm>

using pdf_content::append_fixed;
using pdf_content::append_int;
using pdf_content::append_points;
using pdf_content::append_ratio;

namespace {

// Hundredths of a twip: 0.2 micrometres, finer than any printer.
constexpr int twip_decimals = 2;

// right and bottom are exclusive edges, so a bar from dot 10 to dot 13 is written 3 dots wide.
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

// One path holds all the bars and a single "f" fills it; with no bars there is no path, so no
// operator is written. left and top become the new origin: 0, 0 keeps page coordinates, a label's
// corner gives those of a form.
void append_exact_bars(std::string& stream, const std::vector<exact_rect>& bars, int left,
                       int top) {
  for (const exact_rect& r : bars) {
    append_fixed(stream, r.left - left, twip_decimals);
    stream += ' ';
    append_fixed(stream, r.top - top, twip_decimals);
    stream += ' ';
    append_fixed(stream, r.width, twip_decimals);
    stream += ' ';
    append_fixed(stream, r.height, twip_decimals);
    stream += " re\n";
  }
  if (!bars.empty())
    stream += "f\n";
}

} // namespace

// Bars and captions are both moved by the label's corner, so the stream no longer depends on where
// the first copy lay and can be placed on any label of that size.
std::string label_sheet_pdf::form_stream(const exact_shapes& shapes, int left, int top) const {
  std::string out = "0 g\n";
  append_exact_bars(out, shapes.bars, left, top);
  for (const caption& c : shapes.lines)
    pdf_content::append_caption(out, moved(c, -left, -top));
  return out;
}

label_sheet_pdf::label_sheet_pdf(byte_sink out) : document_(std::move(out)) {}

// Units of the printer's dots from the paper's top-left corner.
void label_sheet_pdf::begin_on_dots(const label_template& sheet, int dpi_x, int dpi_y) {
  // At 600 dpi the scale is 72 / 600 = 0.12 points a dot, so dot 600 lands 72 points, one inch,
  // from the edge. The negative y scale and the page height as offset put the origin at the top.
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
  std::string xobjects;
  if (page.medium.exact()) {
    stream_.clear();
    // Twips from the paper's top-left corner.
    stream_ += "0.05 0 0 -0.05 0 ";
    append_points(stream_, page_height_twips(sheet));
    stream_ += " cm\n0 g\n";
    // Each label the page carries more than once (its symbol and its lines
    // of text), or an earlier page made a form of, is a form placed on its
    // labels.
    const auto twice_on_page = [&page](const filled_label& one) {
      // The label counts itself, so more than one means there is another copy on this page.
      return std::count_if(page.labels.begin(), page.labels.end(), [&one](const filled_label& l) {
               return !l.blank() && l.symbol.outcome.encoded == one.symbol.outcome.encoded &&
                      l.text.lines == one.text.lines;
             }) > 1;
    };
    exact_shapes inline_shapes;
    std::vector<std::string> used;
    for (const filled_label& l : page.labels) {
      if (l.blank() || l.symbol.modules == 0)
        continue;
      // A label placed as a form is laid out once, for the form.
      const std::u16string& key = l.symbol.outcome.encoded;
      // Size is part of the match because the bars were laid out for one box; the same text on a
      // label of another size needs its own form.
      auto found = std::find_if(forms_.begin(), forms_.end(), [&](const form& f) {
        return f.text == key && f.lines == l.text.lines && f.width == l.box.width &&
               f.height == l.box.height;
      });
      // The scan of the whole page comes last, so it is skipped for a label that has a form
      // already or once forms_ is full.
      if (found == forms_.end() && forms_.size() < most_forms && twice_on_page(l)) {
        const exact_shapes shapes = place_exact(l, page.look);
        // add_form writes its object at once, while this page's stream is still being gathered in
        // stream_; the page can then refer to a finished object number.
        const std::size_t object =
            document_.add_form(l.box.width, l.box.height, !shapes.lines.empty(),
                               form_stream(shapes, l.box.left, l.box.top), true);
        forms_.push_back(form{key, l.text.lines, "/L" + std::to_string(forms_.size() + 1), object,
                              l.box.width, l.box.height});
        // push_back may move the vector's storage, so the iterator is taken afresh.
        found = forms_.end() - 1;
      }
      if (found == forms_.end()) {
        const exact_shapes shapes = place_exact(l, page.look);
        // Labels without a form are gathered here and drawn after the loop, their bars in one
        // fill.
        inline_shapes.bars.insert(inline_shapes.bars.end(), shapes.bars.begin(), shapes.bars.end());
        inline_shapes.lines.insert(inline_shapes.lines.end(), shapes.lines.begin(),
                                   shapes.lines.end());
        continue;
      }
      // q and Q enclose the shift, so that it does not add to the next label's.
      stream_ += "q 1 0 0 1 ";
      append_int(stream_, l.box.left);
      stream_ += ' ';
      append_int(stream_, l.box.top);
      stream_ += " cm ";
      stream_ += found->name;
      stream_ += " Do Q\n";
      // A form drawn on ten labels is still one entry in the page's resources, where a name may
      // stand once.
      if (std::find(used.begin(), used.end(), found->name) == used.end()) {
        used.push_back(found->name);
        if (!xobjects.empty())
          xobjects += ' ';
        xobjects += found->name;
        xobjects += ' ';
        append_int(xobjects, static_cast<long long>(found->object));
        xobjects += " 0 R";
      }
    }
    append_exact_bars(stream_, inline_shapes.bars, 0, 0);
    for (const caption& c : inline_shapes.lines)
      pdf_content::append_caption(stream_, c);
    // Only captions drawn directly on the page ask for its font; a form with captions names the
    // font in its own resources.
    lines = !inline_shapes.lines.empty();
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
  // The paper's size is passed in twips on both paths, even when the stream counts in dots.
  document_.add_page(page_width_twips(sheet), page_height_twips(sheet), lines, stream_, xobjects,
                     true);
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
                     stream_, {}, true);
}
