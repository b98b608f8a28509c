#include "model/label_media.h"

#include "code39/patterns.h"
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
