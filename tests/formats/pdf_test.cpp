/*
 * Tests the PDF writers at three levels: files as qpdf judges them, the drawing operators inside a
 * page, and the cross-reference sections of very long documents. Most tests draw a text, turn it
 * into PDF bytes and parse those bytes again, comparing them with the page model or with the same
 * document made in memory. The last part follows the sections from the end of the file backwards
 * and looks up every object at its listed offset.
 */
#include "code39/patterns.h"
#include "formats/pdf_document.h"
#include "formats/printed_page_pdf.h"
#include "formats/symbol_pdf.h"
#include "model/caption.h"
#include "model/page_dots.h"
#include "model/symbol_drawing.h"
#include "model/symbol_options.h"
#include "support/qpdf_check.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

symbol_options options(bool caption, bool check) {
  symbol_options o;
  o.caption = caption;
  o.check_character = check;
  return o;
}

symbol_drawing drawn(const std::u16string& text, const symbol_options& o = {}) {
  code39::loadpatterns();
  return symbol_of(text, plain_upper, o);
}

// The window's printed page of a text, as the print job gets it.
page_content page_of_text(const std::u16string& text, const symbol_options& o = {}) {
  code39::loadpatterns();
  kept_drawing picture;
  draw_with_options(picture, text, plain_upper, o);
  return page_of(picture, {0xD4D0C8, 0xFFFFFF});
}

std::string one_page(const symbol_drawing& s) {
  symbol_pdf pdf;
  pdf.add_page(s);
  return pdf.finish();
}

// The first page's content stream: what stands between stream and endstream.
std::string content_of(const std::string& pdf) {
  // Starts just behind the seven characters of "stream\n" and runs up to endstream, so the line
  // end before that keyword belongs to the content.
  const std::size_t from = pdf.find("stream\n") + 7;
  return pdf.substr(from, pdf.find("endstream", from) - from);
}

} // namespace

TEST(PdfCheck, EveryPdfWeWritePassesQpdfClean) {
  // The text of "both" has all seven punctuation characters of Code 39, the space among them, and
  // the first and last of its digits and letters. A resolution of 0 by 0 stands for unknown, and
  // an empty text gives a page with nothing drawn.
  const struct {
    const char* name;
    std::string pdf;
  } cases[] = {
      {"plain", one_page(drawn(u"QUENDLE 42"))},
      {"check character", one_page(drawn(u"Code 39", options(false, true)))},
      {"text under the bars", one_page(drawn(u"Code 39", options(true, false)))},
      {"both", one_page(drawn(u"-$/+%. 09AZ", options(true, true)))},
      {"86 characters", one_page(drawn(std::u16string(86, u'W'), options(true, true)))},
      {"printed page, unknown resolution", printed_page_pdf(page_of_text(u"Quendle 42"), 0, 0)},
      {"printed page, 300 dpi", printed_page_pdf(page_of_text(u"Quendle 42"), 300, 300)},
      {"printed page, 600 dpi with the line",
       printed_page_pdf(page_of_text(u"Code 39", options(true, true)), 600, 600)},
      {"printed page, 300 by 600 dpi with the line",
       printed_page_pdf(page_of_text(u"Code 39", options(true, false)), 300, 600)},
      {"printed page, nothing drawn", printed_page_pdf(page_of_text(u""), 600, 600)},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(qpdf_problems(t.pdf), "");
  }
  // Pages of all kinds in one document.
  symbol_pdf pdf;
  // The two remainders run through all four pairs of options every six pages: 0 has neither, 1
  // both, 3 the caption alone, 4 the check character alone.
  for (int i = 0; i < 40; ++i)
    pdf.add_page(drawn(u"PAGE " + std::u16string(1, char16_t(u'A' + i % 26)),
                       options(i % 2 == 1, i % 3 == 1)));
  EXPECT_EQ(qpdf_problems(pdf.finish()), "");
}

TEST(PdfCheck, QpdfSeesALengthThatOverrunsTheStream) {
  // What the check above guards against: the stream's /Length seven bytes
  // too long, the rest of the file unchanged.
  std::string pdf = one_page(drawn(u"QUENDLE 42"));
  const std::string length = "/Length " + std::to_string(content_of(pdf).size());
  // The number searched for is the size up to endstream, so it is found only if /Length counts the
  // final line end too.
  const std::size_t at = pdf.find(length);
  ASSERT_NE(at, std::string::npos);
  const std::string longer = std::to_string(content_of(pdf).size() + 7);
  // The 8 is the length of "/Length ". The new number needs as many digits as the old one: an
  // extra digit would overwrite the byte behind it, and the length would no longer be the one
  // thing changed.
  ASSERT_EQ(longer.size(), length.size() - 8);
  pdf.replace(at + 8, longer.size(), longer);
  EXPECT_NE(qpdf_problems(pdf), "");
}

TEST(SymbolPdf, StreamedPagesAreTheBytesInMemoryAndGoOutInBlocks) {
  std::vector<symbol_drawing> symbols;
  // Texts run from 8 to 47 characters and the options vary, so the pages differ in size and block
  // ends fall at different places in them.
  for (int i = 0; i < 300; ++i)
    symbols.push_back(drawn(u"LINE " + std::u16string(1, char16_t(u'0' + i % 10)) + u"-" +
                                std::u16string(std::size_t(1 + i % 40), u'X'),
                            options(i % 2 == 0, i % 5 == 0)));
  symbol_pdf memory;
  std::string streamed;
  std::vector<std::size_t> blocks;
  std::vector<std::size_t> pages_when_sent;
  std::size_t pages = 0;
  // Records each block with its size and the number of pages finished by then; the counter goes up
  // after add_page, so a page still being added is not in it.
  symbol_pdf sent([&](std::string_view bytes) {
    streamed += bytes;
    blocks.push_back(bytes.size());
    pages_when_sent.push_back(pages);
  });
  for (const symbol_drawing& s : symbols) {
    memory.add_page(s);
    sent.add_page(s);
    ++pages;
  }
  // front may not be called on an empty vector, so the test for no blocks comes first.
  EXPECT_TRUE(blocks.empty() || pages_when_sent.front() < 100) << "held until the end";
  sent.finish();
  const std::string whole = memory.finish();
  // The two writers got the same pages in the same order, so how the bytes leave the writer must
  // not show in them, offsets included.
  EXPECT_EQ(streamed, whole);
  // A few pages a block, never the whole document at once.
  ASSERT_GT(blocks.size(), 5u);
  // The blocks sent by finish are in the list too, so the limit holds for the end of the document
  // as well.
  for (std::size_t b : blocks)
    EXPECT_LT(b, 80u * 1024);
  EXPECT_EQ(qpdf_problems(streamed), "");
}

TEST(PrintedPagePdf, RectanglesOnThePrintersWholeDots) {
  const page_content page = page_of_text(u"Code 39", options(true, true));
  const struct {
    int dpi_x, dpi_y;
    const char* scale; // points a dot, across and down
  } cases[] = {{300, 300, "0.24 0 0 -0.24"},
               {600, 600, "0.12 0 0 -0.12"},
               {1440, 1440, "0.05 0 0 -0.05"},
               {203, 203, "0.354679803 0 0 -0.354679803"},
               {300, 600, "0.24 0 0 -0.12"}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.dpi_x) + " x " + std::to_string(t.dpi_y) + " dpi");
    const std::string pdf = printed_page_pdf(page, t.dpi_x, t.dpi_y);
    // A4, as the print job has always sent it.
    EXPECT_NE(pdf.find("/MediaBox [0 0 595 842]"), std::string::npos);
    const std::string content = content_of(pdf);
    // 72 / dpi gives the points a dot: 72 / 203 is 0.354679803. The 842 puts the origin at the top
    // of the page and the minus lets y run down, as the dot grid does.
    EXPECT_EQ(content.rfind(std::string(t.scale) + " 0 842 cm\n", 0), 0u) << content;
    // Every rectangle of the page, in painting order, with its dots as the
    // dot grid has them.
    std::vector<dot_rect> written;
    std::istringstream in(content);
    std::string line;
    // A fill colour stays in force until the next one, so it is carried from line to line. A PDF
    // page begins with black, hence 0.
    code39::color now = 0;
    while (std::getline(in, line)) {
      std::smatch m;
      // One grey level stands for three equal channels: 1 becomes 255 * 0x010101 = 0xFFFFFF.
      if (std::regex_match(line, m, std::regex(R"(([0-9.]+) g)")))
        now = code39::color(std::lround(std::stod(m[1]) * 255)) * 0x010101;
      else if (std::regex_match(line, m, std::regex(R"(([0-9.]+) ([0-9.]+) ([0-9.]+) rg)")))
        now = code39::color(std::lround(std::stod(m[1]) * 255) << 16 |
                            std::lround(std::stod(m[2]) * 255) << 8 |
                            std::lround(std::stod(m[3]) * 255));
      else if (std::regex_match(line, m, std::regex(R"((-?\d+) (-?\d+) (\d+) (\d+) re f)"))) {
        const int l = std::stoi(m[1]), top = std::stoi(m[2]);
        // Width and height become right and bottom edges: "10 20 3 40 re f" is kept as 10, 20, 13,
        // 60. The clip box of the caption ends in "re W n" and is not taken.
        written.push_back({l, top, l + std::stoi(m[3]), top + std::stoi(m[4]), now});
      }
    }
    EXPECT_EQ(written, page_dots(page.rects, t.dpi_x, t.dpi_y));
    // The line under the bars on the same dots: its box and baseline as the
    // grid puts them, centred on the bars as the exports centre it.
    const caption on_dots = caption_on_grid(*page.line, page_grid(t.dpi_x, t.dpi_y), t.dpi_y);
    const std::string box =
        std::to_string(on_dots.box.left) + " " + std::to_string(on_dots.box.top) + " " +
        std::to_string(on_dots.box.width) + " " + std::to_string(on_dots.box.height) + " re W n\n";
    EXPECT_NE(content.find(box), std::string::npos) << content;
    std::smatch m;
    // The caption is in capitals and ends with the check character: C, O, D, E, space, 3 and 9
    // have the values 12 + 24 + 13 + 14 + 38 + 3 + 9 = 113, and 113 mod 43 = 27 is R. The -1 in
    // the matrix turns the letters upright again on a page whose y runs down.
    ASSERT_TRUE(std::regex_search(
        content, m,
        std::regex(R"(BT /F1 (\d+) Tf ([0-9.]+) 0 0 -1 (-?\d+) (-?\d+) Tm \(CODE 39R\) Tj)")));
    EXPECT_EQ(std::stoi(m[1]), on_dots.size);
    // The font size is in dots down, so the width is scaled by the ratio of the resolutions: at
    // 300 by 600 a dot is twice as wide as high, and the factor is 0.5.
    EXPECT_NEAR(std::stod(m[2]), double(t.dpi_x) / t.dpi_y, 1e-6);
    EXPECT_EQ(std::stoi(m[4]), on_dots.baseline);
    // C722 O778 D722 E667 space278 3 556 9 556 R722: 5001 thousandths of an em.
    const double em_across = on_dots.size * double(t.dpi_x) / t.dpi_y;
    // The start of the text is a whole dot, so its middle can miss the exact centre by a fraction;
    // one dot is allowed.
    EXPECT_NEAR(std::stoi(m[3]) + 5.001 * em_across / 2, on_dots.centre, 1.0);
  }
}

TEST(PrintedPagePdf, AtTrueSizeInTwipsWhenTheResolutionIsUnknown) {
  const page_content page = page_of_text(u"AB", options(true, false));
  const std::string content = content_of(printed_page_pdf(page, 0, 0));
  EXPECT_EQ(content.rfind("0.05 0 0 -0.05 0 842 cm\n", 0), 0u);
  // With no resolution there is no dot grid, and the model's twips go into the file as they are.
  for (const twips_rect& r : page.rects)
    EXPECT_NE(content.find(std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                           std::to_string(r.width) + " " + std::to_string(r.height) + " re f\n"),
              std::string::npos);
  // 200 twips are 10 points. The first number of the matrix is 1 because the unit is the same
  // across and down.
  EXPECT_NE(content.find("BT /F1 200 Tf 1 0 0 -1 "), std::string::npos) << content;
}

namespace {

// What a walk through the cross-reference sections found. offsets and listed are both indexed by
// object number and grow together; fault stays empty unless an offset did not lead to a section.
struct section_walk {
  int sections = 0;
  std::vector<std::uint64_t> offsets; // by object number; 0: not in any
  std::vector<int> listed;            // how many sections list each object
  std::size_t size = 0;               // /Size of the last trailer
  std::string fault;
};

// Follows startxref and each /Prev back, as a reader does, and gathers
// every in-use entry of every section.
section_walk walk_sections(const std::string& pdf) {
  section_walk w;
  // A reader starts from the last startxref in the file. The 10 below is the length of that word
  // and its line end, and stoull stops at the first character that is no digit.
  const std::size_t tail = pdf.rfind("startxref\n");
  std::uint64_t at = std::stoull(pdf.substr(tail + 10));
  const std::regex size_re("/Size (\\d+)"), prev_re("/Prev (\\d+)");
  for (bool last = true;; last = false) {
    if (pdf.compare(at, 5, "xref\n") != 0) {
      w.fault = "no xref at " + std::to_string(at);
      return w;
    }
    ++w.sections;
    // The 5 skips "xref\n"; what remains up to the trailer is numbers and letters parted by white
    // space, which the stream reads one by one.
    std::istringstream in(pdf.substr(at + 5, pdf.find("trailer", at) - at - 5));
    // A section may have several runs, each headed by its first object number and its count; the
    // loop ends when no further head can be read.
    for (std::size_t first, count; in >> first >> count;) {
      for (std::size_t i = 0; i < count; ++i) {
        std::string offset, generation, kind;
        in >> offset >> generation >> kind;
        // Free entries, such as the one for object 0, are passed over and keep an offset and a
        // count of 0.
        if (kind != "n")
          continue;
        const std::size_t number = first + i;
        // The walk goes from the newest section to older ones, so the highest numbers usually come
        // first. resize fills the numbers not yet met with 0.
        if (w.offsets.size() <= number) {
          w.offsets.resize(number + 1);
          w.listed.resize(number + 1);
        }
        w.offsets[number] = std::stoull(offset);
        ++w.listed[number];
      }
    }
    const std::size_t trailer = pdf.find("trailer", at);
    const std::string dict = pdf.substr(trailer, pdf.find(">>", trailer) - trailer);
    std::smatch m;
    if (last && std::regex_search(dict, m, size_re))
      w.size = std::stoul(m[1]);
    // The oldest section has no /Prev, which ends the walk.
    if (!std::regex_search(dict, m, prev_re))
      return w;
    at = std::stoull(m[1]);
  }
}

} // namespace

TEST(PdfDocument, ALongDocumentGetsASectionEach65536ObjectsAndEveryObjectIsFound) {
  // 32,767 pages are 65,535 objects: one section, as every short document.
  // From 32,768 pages on, a section goes out every 65,536 objects; at
  // exactly 32,768 the last one holds the page tree alone.
  const struct {
    std::size_t pages;
    int sections;
  } cases[] = {{1, 1}, {32767, 1}, {32768, 2}, {40000, 2}, {100000, 4}};
  for (const auto& c : cases) {
    std::string pdf;
    pdf_document document([&pdf](std::string_view bytes) { pdf += bytes; });
    for (std::size_t i = 0; i < c.pages; ++i)
      document.add_page(2000, 1000, false, "0 0 m\n");
    document.finish();
    const section_walk w = walk_sections(pdf);
    ASSERT_EQ(w.fault, "") << c.pages;
    // The sections are the objects divided by 65,536 and rounded up: 100,000 pages are 200,002
    // objects, 3.05 times that, so 4.
    EXPECT_EQ(w.sections, c.sections) << c.pages << " pages";
    const std::size_t objects = 2 + 2 * c.pages;
    // /Size is one more than the highest object number, since the table also counts number 0.
    EXPECT_EQ(w.size, objects + 1) << c.pages;
    // Has to stop the test on a mismatch, because the loop below indexes both vectors up to
    // objects.
    ASSERT_EQ(w.offsets.size(), objects + 1) << c.pages;
    for (std::size_t n = 1; n <= objects; ++n) {
      // A count of 0 is an object no section lists, 2 one that is listed twice. The assertion
      // stops at the first, where going on could print 200,002 messages.
      ASSERT_EQ(w.listed[n], 1) << "object " << n << " of " << c.pages << " pages";
      const std::string head = std::to_string(n) + " 0 obj\n";
      // The listed offset must land exactly on the head of that object; one byte off fails.
      ASSERT_EQ(pdf.compare(w.offsets[n], head.size(), head), 0)
          << "object " << n << " of " << c.pages << " pages";
    }
    if (c.pages == 40000) {
      EXPECT_EQ(qpdf_problems(pdf), "");
    }
  }
}
