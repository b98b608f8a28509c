#include "model/label_media.h"

#include "code39/patterns.h"
#include "formats/printed_page_pdf.h"
#include "model/page_dots.h"
#include "model/symbol_options.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

page_content window_page(const std::u16string& text, bool caption = false) {
  code39::loadpatterns();
  kept_drawing d;
  symbol_options o;
  o.caption = caption;
  draw_with_options(d, text, plain_upper, o);
  return page_of(d, {0xD4D0C8, 0xFFFFFF});
}

} // namespace

// A label is media inside A6, either way, and not A6 itself; an office
// printer's paper never is.
TEST(LabelMedia, WhatCountsAsALabel) {
  const struct {
    int width, length; // hundredths of a millimetre
    bool label;
  } cases[] = {
      {10160, 5080, true},   // 4 x 2 in
      {5715, 3175, true},    // 2.25 x 1.25 in
      {6200, 2900, true},    // 62 x 29 mm
      {5080, 10160, true},   // 2 x 4 in, upright
      {10160, 15240, false}, // 4 x 6 in: longer than A6
      {10500, 14800, false}, // A6 itself
      {14800, 10500, false}, // A6 across
      {21000, 29700, false}, // A4
      {21590, 27940, false}, // Letter
      {0, 0, false},         // the queue says nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.length));
    EXPECT_EQ(media_of_hundredths(c.width, c.length).label(), c.label);
  }
}

// On a 4 x 2 in label the page is the label, with nothing of the window's
// grey, and the bars stand centred on the printer's dots within one dot.
TEST(LabelMedia, TheSymbolAloneCentredOnTheLabelsDots) {
  const page_content page = window_page(u"QUENDLE 42", true);
  const printer_media label = media_of_hundredths(10160, 5080);
  for (const int dpi : {203, 300, 600}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const label_fit fit = page_on_label(page, label, dpi, dpi);
    ASSERT_TRUE(fit.page);
    EXPECT_EQ(fit.page->paper, (page_paper{5760, 2880}));
    EXPECT_TRUE(fit.page->line);
    const std::vector<dot_rect> dots = page_dots(*fit.page, dpi, dpi);
    int left = 1 << 30, right = 0;
    for (const dot_rect& r : dots) {
      EXPECT_TRUE(r.c == code39::white || r.c == code39::black) << std::hex << r.c;
      if (r.c == code39::black) {
        left = std::min(left, r.left);
        right = std::max(right, r.right);
      }
    }
    const int width = 4 * dpi;
    EXPECT_LE(std::abs(left - (width - right)), 1) << left << " " << right;
  }
}

// A symbol that does not fit with its quiet zone gets no page, and says
// what it needs on the dots: at 203 dpi 525 dots, 65.7 mm.
TEST(LabelMedia, ASymbolWiderThanTheLabelIsNotLaid) {
  const page_content page = window_page(u"QUENDLE 42");
  const printer_media small = media_of_hundredths(5715, 3175);
  const label_fit fit = page_on_label(page, small, 203, 203);
  EXPECT_FALSE(fit.page);
  EXPECT_EQ(fit.needed, 525 * 1440 / 203);
  EXPECT_TRUE(page_on_label(window_page(u"Q42"), small, 203, 203).page);
}

// An office printer's page goes on the queue's own paper; A4, as a queue
// names it or measures it, and a queue that says nothing keep the sheet
// the page has always had.
TEST(OfficePaper, EachQueueItsOwnPaper) {
  const page_paper window = window_page(u"QUENDLE 42").size;
  const struct {
    const char* what;
    int width, length; // the queue's media, hundredths of a millimetre
    page_paper size, paper;
  } cases[] = {
      {"says nothing", 0, 0, window, paper::a4_upright},
      {"A4 by name", 21000, 29700, window, paper::a4_upright},
      {"A4 measured in points", 20990, 29704, window, paper::a4_upright},
      {"A4 held across", 29700, 21000, window, paper::a4_upright},
      {"A4, a wider page", 21000, 29700, {14000, 9000}, paper::a4_across},
      {"Letter", 21590, 27940, window, {12240, 15840}},
      {"Letter, a wider page", 21590, 27940, {14000, 9000}, {15840, 12240}},
      {"Letter, wider than across", 21590, 27940, {30000, 9000}, {30000, 12240}},
      {"Legal", 21590, 35560, window, {12240, 20160}},
      {"A3", 29700, 42000, window, {16838, 23811}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(paper_on_media(c.size, media_of_hundredths(c.width, c.length)), c.paper);
  }
}

// What an A4 queue is sent stays byte for byte what it was; a Letter
// queue's page is Letter's 612 x 792 points with every dot where it was,
// from the paper's top-left corner.
TEST(OfficePaper, A4KeepsItsBytesLetterItsDots) {
  const page_content page = window_page(u"QUENDLE 42", true);
  for (const int dpi : {300, 600}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    for (const printer_media& a4 :
         {media_of_hundredths(21000, 29700), media_of_hundredths(20990, 29704), printer_media{}}) {
      page_content on = page;
      on.paper = paper_on_media(page.size, a4);
      EXPECT_EQ(printed_page_pdf(on, dpi, dpi), printed_page_pdf(page, dpi, dpi));
    }
    page_content letter = page;
    letter.paper = paper_on_media(page.size, media_of_hundredths(21590, 27940));
    const std::string pdf = printed_page_pdf(letter, dpi, dpi);
    EXPECT_NE(pdf.find("/MediaBox [0 0 612 792]"), std::string::npos);
    EXPECT_EQ(page_dots(letter, dpi, dpi), page_dots(page, dpi, dpi));
  }
}

// A label printer's media never counts as holding an office sheet, and a
// sheet within the paper either way is held.
TEST(OfficePaper, WhatTheQueuesPaperHolds) {
  const printer_media letter = media_of_hundredths(21590, 27940);
  EXPECT_TRUE(media_holds(letter, {12240, 15840}));
  EXPECT_TRUE(media_holds(letter, {15840, 12240}));
  EXPECT_FALSE(media_holds(letter, {30000, 12240}));
  EXPECT_FALSE(media_holds(media_of_hundredths(10160, 5080), paper::a4_upright));
}
