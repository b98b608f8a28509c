/*
 * Checks that kept_drawing stores the lines drawn on it as coloured rectangles, or bands, without
 * losing any of them. Vertical lines go in by line or lines, touching ones of the same colour and
 * rows merge, and bands() gives them back in drawing order. The later tests draw whole symbols
 * through drawsymbol, compare the bands with the lines a recording_surface took down, and map
 * bands to screen pixels with screen_rect.
 */
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "model/kept_drawing.h"
#include "support/recording_surface.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr code39::color black = code39::black, white = code39::white, red = 0xFF0000;

} // namespace

TEST(KeptDrawing, KeepsLinesAsBandsInDrawingOrder) {
  // A line's end row is not part of it: from 50 to 550 gives a height of 500. The arguments of
  // lines are the first x, the number of lines, the two rows and the colour, so 20 lines from x =
  // 50 cover 50 to 69 and the next touching line is at 70.
  const struct {
    const char* row;
    std::function<void(kept_drawing&)> draw;
    std::vector<twips_rect> bands;
  } cases[] = {
      {"neighbours of one colour merge",
       [](kept_drawing& d) {
         d.line(50, 50, 50, 550, black);
         d.line(51, 50, 51, 550, black);
       },
       {{50, 50, 2, 500, black}}},
      {"a run merges with a line after it",
       [](kept_drawing& d) {
         d.lines(50, 20, 50, 550, black);
         d.line(70, 50, 70, 550, black);
       },
       {{50, 50, 21, 500, black}}},
      {"another colour starts a band",
       [](kept_drawing& d) {
         d.lines(50, 20, 50, 550, black);
         d.lines(70, 40, 50, 550, white);
       },
       {{50, 50, 20, 500, black}, {70, 50, 40, 500, white}}},
      {"a gap starts a band",
       [](kept_drawing& d) {
         d.lines(50, 20, 50, 550, black);
         d.lines(71, 20, 50, 550, black);
       },
       {{50, 50, 20, 500, black}, {71, 50, 20, 500, black}}},
      {"other rows start a band",
       [](kept_drawing& d) {
         d.lines(50, 20, 50, 550, black);
         d.lines(70, 20, 60, 550, black);
       },
       {{50, 50, 20, 500, black}, {70, 60, 20, 490, black}}},
      {"drawn upward, kept top to bottom",
       [](kept_drawing& d) { d.line(5, 550, 5, 50, red); },
       {{5, 50, 1, 500, red}}},
      {"no lines, no band", [](kept_drawing& d) { d.lines(50, 0, 50, 550, black); }, {}},
      {"a slope is kept as the twips it steps through",
       [](kept_drawing& d) { d.line(0, 0, 3, 1, red); },
       {{0, 0, 1, 1, red}, {1, 0, 1, 1, red}, {2, 0, 1, 1, red}, {3, 1, 1, 1, red}}},
      {"clear forgets everything",
       [](kept_drawing& d) {
         d.lines(50, 20, 50, 550, black);
         d.clear();
         d.lines(10, 1, 0, 1, white);
       },
       {{10, 0, 1, 1, white}}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    kept_drawing drawing;
    t.draw(drawing);
    // The comparison takes in order and number of bands, so a missed merge fails as surely as a
    // wrong edge.
    EXPECT_EQ(drawing.bands(), t.bands);
  }
}

TEST(KeptDrawing, BoundsCoverWhatIsDrawn) {
  kept_drawing drawing;
  EXPECT_FALSE(drawing.bounds());
  code39::loadpatterns();
  code39::drawsymbol(drawing, u"AB1", plain_upper);
  const auto b = drawing.bounds();
  ASSERT_TRUE(b);
  // Five characters with their gaps from x = 50, lines from 50 to 550.
  EXPECT_EQ(b->left, 50);
  // The gap after the stop counts too: the bounds end at 50 + 1300 = 1350, though the last bar
  // ends at 1330.
  EXPECT_EQ(b->width, 5 * 260);
  EXPECT_EQ(b->top, 50);
  EXPECT_EQ(b->height, 500);
  // A clipped symbol stops at the picture's right edge.
  code39::drawsymbol(drawing, u"ABCDEFGHIJKLMNOPQRST", plain_upper);
  // Unclipped, 20 characters with start and stop would reach 50 + 22 x 260 = 5770.
  EXPECT_EQ(drawing.bounds()->left + drawing.bounds()->width, 5535);
}

TEST(KeptDrawing, ExpandsToTheVeryLinesDrawn) {
  code39::loadpatterns();
  // An empty text still draws start and stop, and the 26 letters bring in clipping at the right
  // edge.
  for (const std::u16string text : {u"", u"Codice a barre", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    kept_drawing drawing;
    recording_surface lines;
    code39::drawsymbol(drawing, text, plain_upper);
    code39::drawsymbol(lines, text, plain_upper);
    std::vector<recording_surface::call> expanded;
    // Each band is taken apart into one vertical line per twip, left to right. Equality with the
    // recorded calls shows that merging changed neither the order, the rows nor the colours.
    for (const twips_rect& b : drawing.bands())
      for (int i = 0; i < b.width; ++i)
        expanded.push_back({false, b.left + i, b.top, b.left + i, b.top + b.height, b.c});
    EXPECT_EQ(expanded, lines.lines());
  }
}

TEST(ScreenRect, CoversThePixelsThatHoldItsTwips) {
  const struct {
    const char* row;
    twips_rect b;
    int dpi;
    dot_rect expected;
  } cases[] = {
      // 96 dpi: 15 twips a pixel. Twips 50 to 69 lie in pixels 3 and 4.
      {"a narrow bar at 96 dpi", {50, 50, 20, 500, black}, 96, {3, 3, 5, 37, black}},
      {"a wide space at 96 dpi", {70, 50, 40, 500, white}, 96, {4, 3, 8, 37, white}},
      // 144 dpi: 10 twips a pixel.
      {"a narrow bar at 144 dpi", {50, 50, 20, 500, black}, 144, {5, 5, 7, 56, black}},
      {"one twip", {59, 0, 1, 1, red}, 144, {5, 0, 6, 1, red}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    // Pixels per twip, as an inch has 1440 twips. At 96 dpi the bar from 50 to 70 spans 3.33 to
    // 4.67, so the left edge rounds down to 3 and the right edge up to 5. Neighbouring bands can
    // therefore share a pixel.
    const double k = t.dpi / 1440.0;
    EXPECT_EQ(screen_rect(t.b, k, k), t.expected);
  }
}
