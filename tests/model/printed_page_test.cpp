#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "model/printed_page.h"
#include "model/symbol_drawing.h"
#include "support/recording_surface.h"
#include "support/zbar_decode.h"

#include <gtest/gtest.h>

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
    std::vector<page_rect> first; // the rectangles the page starts with
    std::size_t count;
    page_rect last;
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
    const std::vector<page_rect> page = compose_page(drawn(t.text), t.colors);
    ASSERT_GE(page.size(), t.first.size());
    EXPECT_EQ(std::vector<page_rect>(page.begin(), page.begin() + t.first.size()), t.first);
    if (t.count) {
      EXPECT_EQ(page.size(), t.count);
    }
    EXPECT_EQ(page.back(), t.last);
    for (const page_rect& r : page) {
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
    EXPECT_EQ(s.bands.front(), (band{200, 20, 200, 700, code39::black}));
    // Read at one pixel a twip, on white, it is the text.
    std::vector<unsigned char> pixels(std::size_t(s.width) * s.height, 0xFF);
    for (const band& b : s.bands)
      for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.left + b.width && x < s.width; ++x)
          pixels[std::size_t(y) * s.width + x] = b.c == code39::black ? 0 : 0xFF;
    const std::u16string upper = plain_upper(t.text);
    if (!t.text.empty()) {
      EXPECT_EQ(zbar_decode(pixels.data(), s.width, s.height, s.width),
                std::vector<std::string>{std::string(upper.begin(), upper.end())});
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
