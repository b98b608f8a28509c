/*
 * Builds a few small symbols, exports them as SVG, PDF, ZPL and a printed page, and compares the
 * results with stored copies. Each row of the case table pairs a file name with a function that
 * makes the bytes, so an export is made only when the loop reaches its row. One environment
 * variable turns the same loop from comparing into writing.
 */
#include "code39/patterns.h"
#include "formats/printed_page_pdf.h"
#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "formats/symbol_zpl.h"
#include "model/printer_label.h"
#include "model/symbol_drawing.h"
#include "model/symbol_options.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

// The files we write, byte for byte, against copies kept in golden/: a
// change of a number, a width of Helvetica or a byte of the structure
// shows here. When a change is meant, make them again with
//   QUENDLE_REGENERATE_GOLDEN=1 build/default/tests/formats/formats_tests --gtest_filter='Golden*'
// and look at the difference before committing it.

namespace {

symbol_drawing drawn(const std::u16string& text, bool caption, bool check) {
  // Loaded here and in printed_page, so no case depends on another having run first.
  code39::loadpatterns();
  symbol_options o;
  o.caption = caption;
  o.check_character = check;
  return symbol_of(text, plain_upper, o);
}

std::string pdf_of(const symbol_drawing& s) {
  symbol_pdf pdf;
  pdf.add_page(s);
  return pdf.finish();
}

std::string printed_page(const std::u16string& text, int dpi) {
  code39::loadpatterns();
  kept_drawing picture;
  symbol_options o;
  o.caption = o.check_character = true;
  draw_with_options(picture, text, plain_upper, o);
  return printed_page_pdf(page_of(picture, {0xD4D0C8, 0xFFFFFF}), dpi, dpi);
}

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces are the end-of-stream iterator. A file that can't be opened yields an empty
  // string, which the test takes as a missing copy.
  return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(Golden, ExportsAndThePrintedPageAreTheKeptBytes) {
  const struct {
    const char* file;
    std::function<std::string()> bytes;
  } cases[] = {
      {"plain.svg", [] { return symbol_svg(drawn(u"QUENDLE 42", false, false)); }},
      {"plain.pdf", [] { return pdf_of(drawn(u"QUENDLE 42", false, false)); }},
      {"text-under-bars.svg", [] { return symbol_svg(drawn(u"Code 39", true, false)); }},
      {"text-under-bars.pdf", [] { return pdf_of(drawn(u"Code 39", true, false)); }},
      {"check-character.svg", [] { return symbol_svg(drawn(u"Code 39", false, true)); }},
      {"check-character.pdf", [] { return pdf_of(drawn(u"Code 39", false, true)); }},
      {"printed-page-300dpi.pdf", [] { return printed_page(u"Code 39", 300); }},
      {"check-and-text-300dpi.zpl",
       [] { return label_zpl(label_of(drawn(u"Code 39", true, true), 300)); }},
  };
  // The null test comes first because a std::string can't be built from a null pointer. Only the
  // exact value 1 switches writing on; 0 or "yes" still compares.
  const bool regenerate = std::getenv("QUENDLE_REGENERATE_GOLDEN") != nullptr &&
                          std::string(std::getenv("QUENDLE_REGENERATE_GOLDEN")) == "1";
  for (const auto& t : cases) {
    SCOPED_TRACE(t.file);
    const std::string path = std::string(QUENDLE_GOLDEN_DIR) + "/" + t.file;
    const std::string made = t.bytes();
    if (regenerate) {
      std::ofstream(path, std::ios::binary) << made;
      continue;
    }
    const std::string kept = read(path);
    // A missing copy ends the whole test here, while a mismatch below is recorded and the
    // remaining cases still run.
    ASSERT_FALSE(kept.empty()) << "no " << path;
    EXPECT_EQ(made, kept) << "differs from " << path;
  }
  // Nothing was compared, so the run reports as skipped, not passed.
  if (regenerate)
    GTEST_SKIP() << "golden files written to " << QUENDLE_GOLDEN_DIR;
}
