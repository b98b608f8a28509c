#include "code39/patterns.h"
#include "formats/label_sheet_pdf.h"
#include "model/builtin_templates.h"
#include "model/custom_sheet.h"
#include "model/test_page.h"
#include "support/pdf_streams.h"
#include "support/qpdf_check.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The result is dereferenced without a test, so the name must be one that find_template knows.
label_template sheet(const char* name) { return *find_template(name); }

label_page page_of(const label_template& t, const label_texts& texts, const label_medium& medium,
                   const symbol_options& options = {}, int start = 1) {
  code39::loadpatterns();
  label_look look;
  look.options = options;
  // The height is worked out from the look, so the options have to be in it before this call.
  look.bar_height = default_bar_height(t, look);
  return fill_page(t, texts, start, 0, look, medium, plain_upper);
}

// Makes n texts of three characters from the counter: 1 gives BB1, 26 gives BA6. Letter and digit
// come round together after 130, so texts within one sheet of these tests differ.
label_texts numbered(int n) {
  std::vector<label_text> lines;
  for (int i = 1; i <= n; ++i) {
    // Appended: GCC 12 at -O3 warns falsely (-Wrestrict) on operator+ here.
    std::u16string text = u"B";
    text += char16_t(u'A' + i % 26);
    text += char16_t(u'0' + i % 10);
    lines.push_back({std::size_t(i), text, true});
  }
  return list_of(lines);
}

std::string one_page(const label_template& t, const label_page& page,
                     const calibration& shift = {}) {
  std::string out;
  label_sheet_pdf pdf([&out](std::string_view bytes) { out += bytes; });
  pdf.add_page(t, page, shift);
  pdf.finish();
  return out;
}

// What the page draws: its content stream and the forms it places,
// inflated.
std::string content_of(const std::string& pdf) { return pdf_streams(pdf); }

// The rectangles of a content stream, "x y w h re", in order.
std::vector<std::vector<double>> rectangles(const std::string& content) {
  std::vector<std::vector<double>> out;
  std::istringstream in(content);
  std::string line;
  // The whole line has to match, with or without the closing f: "10 20 3 40 re" is taken, while a
  // clip box ending in "re W n" is not counted as a bar.
  const std::regex re(R"((-?[0-9.]+) (-?[0-9.]+) ([0-9.]+) ([0-9.]+) re( f)?)");
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_match(line, m, re))
      out.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return out;
}

} // namespace

TEST(LabelSheetPdf, APdfPageHoldsTheBarsAtExactMillimetres) {
  for (const char* name : {"L7160", "5160", "L7651"}) {
    SCOPED_TRACE(name);
    const label_template t = sheet(name);
    const label_page page = page_of(t, numbered(t.labels()), label_medium::pdf(), {true, true});
    ASSERT_EQ(page.blanks(), 0u);
    const std::string pdf = one_page(t, page, {3, 3});
    EXPECT_EQ(qpdf_problems(pdf), "");
    // The sheet's own paper: A4 is 210 x 297 mm, Letter 8.5 x 11 in.
    const std::string media =
        t.page == "A4" ? "/MediaBox [0 0 595.3 841.9]" : "/MediaBox [0 0 612 792]";
    // 210 mm is 11905.5 twips and 297 mm is 16837.8; as 11906 and 16838 whole twips, at 20 to the
    // point, they give 595.3 and 841.9.
    EXPECT_NE(pdf.find(media), std::string::npos);
    const std::string content = content_of(pdf);
    // Finding the text at 0 with rfind means the content starts with it. A twip is 72 / 1440 =
    // 0.05 point, and the minus turns y downwards, so the rectangles below compare with the
    // model's tops directly.
    EXPECT_EQ(content.rfind("0.05 0 0 -0.05 0 ", 0), 0u);
    // Every bar where the model puts it, to a hundredth of a twip; the
    // calibration moves nothing in a PDF.
    const exact_shapes shapes = page_exact(page);
    const std::vector<std::vector<double>> rects = rectangles(content);
    ASSERT_EQ(rects.size(), shapes.bars.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const exact_rect& r = shapes.bars[i];
      EXPECT_NEAR(rects[i][0], r.left, 0.005);
      EXPECT_NEAR(rects[i][1], r.top, 0.005);
      EXPECT_NEAR(rects[i][2], r.width, 0.005);
      EXPECT_NEAR(rects[i][3], r.height, 0.005);
    }
    // Made again without a calibration, the file has to be the same byte for byte, which covers
    // the text and the paper as well as the bars.
    EXPECT_EQ(pdf, one_page(t, page));
    // A line under every symbol, with the check character.
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = content.find(" Tj ET", at)) != std::string::npos; ++at)
      ++lines;
    EXPECT_EQ(lines, std::size_t(t.labels()));
  }
}

TEST(LabelSheetPdf, XNotAWholeTwipStaysExact) {
  // X = 0.3 mm is 17.0079 twips: a PDF keeps it, a twip grid would not.
  const label_template t = sheet("L7160");
  code39::loadpatterns();
  label_look look;
  look.x = 0.3 * 1440 / 25.4;
  const label_page page =
      fill_page(t, copies_of(u"A1", 1), 1, 0, look, label_medium::pdf(), plain_upper);
  const std::vector<std::vector<double>> rects = rectangles(content_of(one_page(t, page)));
  // An empty list would make front and back below undefined, so the test stops here.
  ASSERT_FALSE(rects.empty());
  for (const std::vector<double>& r : rects) {
    const double modules = r[2] / look.x;
    EXPECT_NEAR(modules, std::round(modules), 0.001) << r[2];
  }
  // The first bar of "*A1*" to the last: 51 modules of exactly 0.3 mm.
  const double span = rects.back()[0] + rects.back()[2] - rects.front()[0];
  // Each of the four characters has 6 narrow and 3 wide elements, 6 + 3 * 2 = 12 modules, and
  // three gaps of one module stand between them: 4 * 12 + 3 = 51. The span adds up the rounding of
  // every module: at 17 whole twips each it would be 867 twips or 15.293 mm, 0.007 mm short and
  // well outside the limit.
  EXPECT_NEAR(span * 25.4 / 1440, 51 * 0.3, 0.0005);
}

TEST(LabelSheetPdf, APrinterPageIsOnItsWholeDotsMovedBackByItsCalibration) {
  const label_template t = sheet("L7160");
  const struct {
    int dpi_x, dpi_y;
    calibration shift;
    // Points per dot are 72 / dpi, across and down apart: 0.24 at 300, 0.12 at 600. The 841.9
    // moves the origin to the top edge of the paper.
    const char* scale;
  } cases[] = {{300, 300, {}, "0.24 0 0 -0.24 0 841.9 cm\n"},
               {600, 600, {1.5, -0.5}, "0.12 0 0 -0.12 0 841.9 cm\n"},
               {300, 600, {-0.2, 2}, "0.24 0 0 -0.12 0 841.9 cm\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi_x) + " x " + std::to_string(c.dpi_y));
    const label_page page =
        page_of(t, numbered(9), label_medium::printer(c.dpi_x, c.dpi_y), {true, false}, 4);
    const std::string pdf = one_page(t, page, c.shift);
    EXPECT_EQ(qpdf_problems(pdf), "");
    const std::string content = content_of(pdf);
    EXPECT_EQ(content.rfind(c.scale, 0), 0u) << content.substr(0, 40);
    const dot_shapes dots = page_on_dots(page, c.shift);
    const std::vector<std::vector<double>> rects = rectangles(content);
    ASSERT_EQ(rects.size(), dots.bars.size());
    const int n = narrow_dots(20, c.dpi_x);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const dot_rect& d = dots.bars[i];
      // Dots are whole numbers, so they are compared exactly and not within a tolerance. The model
      // keeps right and bottom edges, the PDF width and height.
      EXPECT_EQ(rects[i],
                (std::vector<double>{double(d.left), double(d.top), double(d.right - d.left),
                                     double(d.bottom - d.top)}));
      EXPECT_TRUE(d.right - d.left == n || d.right - d.left == 2 * n);
    }
    // The shift is the calibration's, in whole dots, the other way.
    const dot_shapes unshifted = page_on_dots(page);
    // At 600 dpi a shift of 1.5 mm is 35.4 dots, so the bars move 35 to the left; -0.5 mm down the
    // page is -11.8, so they move 12 down.
    EXPECT_EQ(dots.bars.front().left - unshifted.bars.front().left,
              -int(std::lround(c.shift.x_mm * c.dpi_x / 25.4)));
    EXPECT_EQ(dots.bars.front().top - unshifted.bars.front().top,
              -int(std::lround(c.shift.y_mm * c.dpi_y / 25.4)));
    EXPECT_NE(content.find(" Tj ET"), std::string::npos);
  }
}

TEST(LabelSheetPdf, ACustomSheetHasItsOwnPaper) {
  const label_template t = *parse_custom_sheet(u"100x150:1x2:90x70+5+5").sheet;
  const std::string pdf = one_page(t, page_of(t, numbered(2), label_medium::pdf()));
  EXPECT_EQ(qpdf_problems(pdf), "");
  // The paper is rounded to whole twips before it becomes points: 100 mm is 5669.29 twips, 5669 of
  // them are 283.45 points, where the unrounded length would give 283.46.
  EXPECT_NE(pdf.find("/MediaBox [0 0 283.45 425.2]"), std::string::npos) << pdf.substr(0, 300);
}

TEST(LabelSheetPdf, TheTestPageOnDots) {
  const label_template t = sheet("L7160");
  std::string pdf;
  label_sheet_pdf writer([&pdf](std::string_view bytes) { pdf += bytes; });
  writer.add_test_page(t, 600, 600, {1, 1});
  writer.finish();
  EXPECT_EQ(qpdf_problems(pdf), "");
  const test_page_dots dots = test_page_on_dots(test_page_of(t), 600, 600, {1, 1});
  const std::string content = content_of(pdf);
  EXPECT_EQ(rectangles(content).size(), dots.lines.size());
  // The scales' numbers: every 10 mm across 210 mm and down 297 mm, but
  // for 10 down, in the corner the margins share.
  std::size_t numbers = 0;
  for (std::size_t at = 0; (at = content.find(" Tj ET", at)) != std::string::npos; ++at)
    ++numbers;
  EXPECT_EQ(numbers, dots.numbers.size());
  EXPECT_EQ(numbers, 21u + 28u);
}

TEST(LabelSheetPdf, PagesGoOutAsTheyAreMade) {
  const label_template t = sheet("L7160");
  std::string streamed;
  std::size_t pages = 0, pages_at_first_block = 0;
  label_sheet_pdf pdf([&](std::string_view bytes) {
    if (streamed.empty())
      pages_at_first_block = pages;
    streamed += bytes;
  });
  // Deflated, a page of 21 symbols is some 2 KB: the first block goes out
  // after a few dozen.
  for (; pages < 300; ++pages)
    pdf.add_page(t, page_of(t, numbered(21), label_medium::pdf()));
  const std::size_t before_finish = streamed.size();
  pdf.finish();
  EXPECT_LT(pages_at_first_block, 50u) << "held until the end";
  EXPECT_GT(before_finish, streamed.size() * 9 / 10);
  EXPECT_EQ(qpdf_problems(streamed), "");
}

// Copies carry one symbol: it is drawn once, as a form placed on each
// label, on this page and the pages after; what a reader draws is the
// model's bars, moved to each label.
TEST(LabelSheetPdf, ASymbolOnManyLabelsIsOneFormPlacedOnEach) {
  const label_template t = sheet("L7160");
  code39::loadpatterns();
  std::string out;
  label_sheet_pdf pdf([&out](std::string_view bytes) { out += bytes; });
  const label_texts copies = copies_of(u"BIN 7", 42);
  label_look look;
  look.options.caption = true;
  look.bar_height = default_bar_height(t, look);
  std::vector<label_page> pages;
  for (std::size_t i = 0; i < 2; ++i) {
    pages.push_back(fill_page(t, copies, 1, i, look, label_medium::pdf(), plain_upper));
    pdf.add_page(t, pages.back());
  }
  pdf.finish();
  EXPECT_EQ(qpdf_problems(out), "");
  std::size_t forms = 0, placed = 0;
  for (std::size_t at = 0; (at = out.find("/Subtype /Form", at)) != std::string::npos; ++at)
    ++forms;
  const std::string drawn = pdf_streams(out);
  for (std::size_t at = 0; (at = drawn.find(" Do Q", at)) != std::string::npos; ++at)
    ++placed;
  EXPECT_EQ(forms, 1u);
  EXPECT_EQ(placed, 42u);
  EXPECT_NE(out.find("/XObject << /L1 "), std::string::npos);
  // The form's rectangles are the first label's bars from its corner.
  const exact_shapes first = place_exact(pages[0].labels[0], look);
  const std::vector<std::vector<double>> rects = rectangles(drawn);
  ASSERT_EQ(rects.size(), first.bars.size());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_NEAR(rects[i][0], first.bars[i].left - pages[0].labels[0].box.left, 0.005);
    EXPECT_NEAR(rects[i][1], first.bars[i].top - pages[0].labels[0].box.top, 0.005);
  }
  // Placed at each label's corner.
  for (const filled_label& l : pages[1].labels)
    EXPECT_NE(drawn.find("q 1 0 0 1 " + std::to_string(l.box.left) + ' ' +
                         std::to_string(l.box.top) + " cm /L1 Do Q"),
              std::string::npos);
}

// A table's records may share a code and differ in their lines: a form is
// what a label shows, its symbol and its lines, so each label keeps its
// own lines, and only labels alike in both share a form, on this page
// and the pages after.
TEST(LabelSheetPdf, LabelsOfOneCodeKeepTheirOwnLines) {
  const label_template t = sheet("L7160");
  const auto records = [](std::vector<const char16_t*> names) {
    std::vector<label_text> out;
    for (const char16_t* name : names)
      out.push_back({out.size() + 2, u"A1", true, false, {name}});
    return list_of(out, text_source::table);
  };
  code39::loadpatterns();
  std::string out;
  label_sheet_pdf pdf([&out](std::string_view bytes) { out += bytes; });
  label_look look;
  look.bar_height = default_bar_height(t, look);
  const label_texts first = records({u"Primo", u"Primo", u"Secondo"});
  const label_texts second = records({u"Terzo", u"Primo"});
  pdf.add_page(t, fill_page(t, first, 1, 0, look, label_medium::pdf(), plain_upper));
  pdf.add_page(t, fill_page(t, second, 1, 0, look, label_medium::pdf(), plain_upper));
  pdf.finish();
  EXPECT_EQ(qpdf_problems(out), "");
  const std::string drawn = pdf_streams(out);
  std::size_t forms = 0, placed = 0;
  for (std::size_t at = 0; (at = out.find("/Subtype /Form", at)) != std::string::npos; ++at)
    ++forms;
  for (std::size_t at = 0; (at = drawn.find(" Do Q", at)) != std::string::npos; ++at)
    ++placed;
  EXPECT_EQ(forms, 1u);  // the two labels of Primo
  EXPECT_EQ(placed, 3u); // and Primo again on the second page
  EXPECT_NE(drawn.find("(Secondo) Tj"), std::string::npos);
  EXPECT_NE(drawn.find("(Terzo) Tj"), std::string::npos);
}
