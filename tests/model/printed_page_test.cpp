#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "model/printed_page.h"
#include "model/symbol_drawing.h"
#include "model/symbol_options.h"
#include "support/grey_image.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr code39::color grey = 0xC0C0C0, dark = 0x202020;

kept_drawing drawn(const std::u16string& text) {
  code39::loadpatterns();
  kept_drawing d;
  if (!text.empty())
    code39::drawsymbol(d, text, plain_upper);
  return d;
}

} // namespace

TEST(PrintedPage, ComposesTheWindowImageInTwipsFromThePapersCorner) {
  const int m = layout::print_margin;
  const struct {
    const char* row;
    std::u16string text;
    page_colors colors;
    std::vector<twips_rect> first; // the rectangles the page starts with
    std::size_t count;
    twips_rect last;
  } cases[] = {
      {"nothing drawn: the two backgrounds",
       u"",
       {grey, code39::white},
       {{m, m, 5535, 1620, grey}, {m, m, 5535, 975, code39::white}},
       2,
       {m, m, 5535, 975, code39::white}},
      {"a dark picture still gets a white quiet zone",
       u"A",
       {grey, dark},
       {{m, m, 5535, 1620, grey},
        {m, m, 5535, 975, dark},
        {m + 50 - 200, m + 50 - 200, 3 * 260 + 400, 500 + 400, code39::white},
        {m + 50, m + 50, 20, 500, code39::black}},
       3 + 3 * 10, // nine elements and a gap a character
       {m + 50 + 3 * 260 - 20, m + 50, 20, 500, code39::white}},
      {"20 characters: clipped at the picture's right edge",
       u"ABCDEFGHIJKLMNOPQRST",
       {grey, code39::white},
       {{m, m, 5535, 1620, grey}, {m, m, 5535, 975, code39::white}},
       0,
       {m + 5510 + 20, m + 50, 5, 500, code39::white}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    const std::vector<twips_rect> page = compose_page(drawn(t.text), t.colors);
    ASSERT_GE(page.size(), t.first.size());
    EXPECT_EQ(std::vector<twips_rect>(page.begin(), page.begin() + t.first.size()), t.first);
    if (t.count) {
      EXPECT_EQ(page.size(), t.count);
    }
    EXPECT_EQ(page.back(), t.last);
    for (const twips_rect& r : page) {
      EXPECT_GT(r.width, 0);
      EXPECT_GT(r.height, 0);
    }
  }
}

TEST(SymbolDrawing, IsTheWholeSymbolWithItsQuietZone) {
  code39::loadpatterns();
  const struct {
    const char* row;
    std::u16string text;
    int width;
  } cases[] = {
      {"empty", u"", 2 * 260 - 20 + 400},
      {"the initial text", u"Codice a barre", 16 * 260 - 20 + 400},
      {"longer than the window shows", std::u16string(30, u'Z'), 32 * 260 - 20 + 400},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    const symbol_drawing s = symbol_of(t.text, plain_upper);
    ASSERT_TRUE(s.outcome.drawn());
    EXPECT_EQ(s.width, t.width);
    EXPECT_EQ(s.height, 900);
    EXPECT_EQ(s.bands.front(), (twips_rect{200, 200, 20, 500, code39::black}));
    // Read at one pixel a twip, on white, it is the text.
    grey_image image(s.width, s.height);
    for (const twips_rect& b : s.bands)
      image.fill(b.left, b.top, b.left + b.width, b.top + b.height, b.c);
    const std::u16string upper = plain_upper(t.text);
    if (!t.text.empty()) {
      EXPECT_EQ(image.decode(), std::vector<std::string>{std::string(upper.begin(), upper.end())});
    }
  }
}

TEST(SymbolDrawing, RefusedTextHasNoBands) {
  code39::loadpatterns();
  const symbol_drawing s = symbol_of(u"A#", plain_upper);
  EXPECT_FALSE(s.outcome.drawn());
  EXPECT_TRUE(s.bands.empty());
  EXPECT_EQ(s.width, 0);
}

namespace {

// The symbol of a text as the picture keeps it, and as a page carries it:
// drawn on a surface as wide as it needs.
kept_drawing drawn_whole(const std::u16string& text, const symbol_options& options = {}) {
  code39::loadpatterns();
  kept_drawing d(std::numeric_limits<int>::max());
  draw_with_options(d, text, plain_upper, options);
  return d;
}

kept_drawing drawn_on_picture(const std::u16string& text, const symbol_options& options = {}) {
  code39::loadpatterns();
  kept_drawing d;
  draw_with_options(d, text, plain_upper, options);
  return d;
}

} // namespace

// A symbol the picture holds prints exactly as the window shows it: the
// page of its whole drawing is the page of the picture's, on A4 upright.
TEST(PrintedPage, ASymbolThatFitsPrintsAsThePictureShowsIt) {
  const page_colors colors{grey, code39::white};
  for (std::size_t n = 0; n <= 19; ++n)
    for (const symbol_options& options :
         {symbol_options{}, symbol_options{true, false}, symbol_options{false, true},
          symbol_options{true, true}}) {
      const std::u16string text(n, u'W');
      if (n + (options.check_character ? 1 : 0) > 19)
        continue;
      SCOPED_TRACE(std::to_string(n) + " characters, caption " + std::to_string(options.caption) +
                   ", check " + std::to_string(options.check_character));
      const page_content whole = page_of(drawn_whole(text, options), colors);
      EXPECT_EQ(whole, page_of(drawn_on_picture(text, options), colors));
      EXPECT_EQ(whole.paper, paper::a4_upright);
      EXPECT_EQ(whole.rects[0], (twips_rect{720, 720, 5535, 1620, grey}));
      EXPECT_EQ(whole.rects[1], (twips_rect{720, 720, 5535, 975, code39::white}));
    }
}

// Wider than the picture, the page carries every bar and the whole quiet
// zone: the picture and the client area under it grow on paper, by as much,
// with as much picture after the symbol as before it.
TEST(PrintedPage, ASymbolWiderThanThePictureIsCarriedWhole) {
  const int m = layout::print_margin;
  const struct {
    std::size_t characters;
    page_paper paper;
  } cases[] = {
      {20, paper::a4_upright}, // 7260 twips wide with its margins
      {30, paper::a4_upright}, // 9860
      {37, paper::a4_upright}, // 11680, the most A4 upright holds
      {38, paper::a4_across},  // 11940
      {56, paper::a4_across},  // 16620
      {57, {16880, paper::a4_across.height}},
      {86, {24420, paper::a4_across.height}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.characters) + " characters");
    const kept_drawing d = drawn_whole(std::u16string(t.characters, u'E'));
    const page_content page = page_of(d, {grey, code39::white});
    // The bars end at 50 + (characters + 2) * 260 - 20, the gap after them
    // 20 twips on; the picture reaches 50 twips past that.
    const int symbol_right = 50 + int(t.characters + 2) * 260;
    const int picture = symbol_right + 50;
    EXPECT_EQ(printed_picture_width(d), picture);
    EXPECT_EQ(page.rects[0], (twips_rect{m, m, 5535 + picture - 5535, 1620, grey}));
    EXPECT_EQ(page.rects[1], (twips_rect{m, m, picture, 975, code39::white}));
    const layout::box quiet{m + 50 - 200, m + 50 - 200, symbol_right - 50 + 400, 500 + 400};
    EXPECT_EQ(page.rects[2],
              (twips_rect{quiet.left, quiet.top, quiet.width, quiet.height, code39::white}));
    EXPECT_EQ(page.symbol_area, quiet);
    // Every band of the symbol, unclipped, in drawing order.
    ASSERT_EQ(page.rects.size(), 3 + d.bands().size());
    for (std::size_t i = 0; i < d.bands().size(); ++i) {
      const twips_rect& b = d.bands()[i];
      EXPECT_EQ(page.rects[3 + i], (twips_rect{m + b.left, m + b.top, b.width, b.height, b.c}))
          << "band " << i;
    }
    EXPECT_EQ(page.size, (page_paper{2 * m + picture, 2 * m + 1620}));
    EXPECT_EQ(page.paper, t.paper);
  }
}

// The line under the bars spans the whole symbol on paper, not the
// picture's width.
TEST(PrintedPage, TheLineUnderAWideSymbolIsNotCut) {
  const kept_drawing d = drawn_whole(std::u16string(30, u'T'), {true, false});
  const std::optional<caption> line = page_caption(d);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, std::u16string(30, u'T'));
  EXPECT_EQ(line->box.left, layout::print_margin + 50);
  EXPECT_EQ(line->box.width, 32 * 260 - 20);
  EXPECT_EQ(line->centre, layout::print_margin + 50 + (32 * 260 - 20) / 2);
}
