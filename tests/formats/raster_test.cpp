// The one raster every bitmap output paints from: rectangles on whole dots,
// clipped, right and bottom exclusive, in order; the symbol's bars on it
// read by zbar.
#include "code39/patterns.h"
#include "formats/raster.h"
#include "formats/symbol_bitmap.h"
#include "model/symbol_drawing.h"
#include "support/recording_surface.h"
#include "support/zbar_decode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr code39::color black = code39::black, white = code39::white;

// One string a row, '#' black, '.' white.
std::vector<std::string> picture_of(const raster& r) {
  // Goes through white() for each dot, so it sees what a reader of the raster sees and not how the
  // bits are stored.
  std::vector<std::string> rows;
  for (int y = 0; y < r.height(); ++y) {
    std::string row;
    for (int x = 0; x < r.width(); ++x)
      row += r.white(x, y) ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

// The same rectangles painted a dot at a time, as a reference.
std::vector<std::string> painted(int width, int height, const std::vector<dot_rect>& rects) {
  std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '.'));
  // Later rectangles overwrite earlier ones, so the order of the list is part of the result.
  for (const dot_rect& d : rects) {
    // The colour is weighed into a grey, with weights that add up to 1000, and is black below 128.
    // 0x7F7F7F gives 127000 and is black, 0x808080 gives 128000 and is white, and pure blue
    // 0x0000FF gives 29070 and is black.
    const int r = (d.c >> 16) & 0xFF, g = (d.c >> 8) & 0xFF, b = d.c & 0xFF;
    const char dot = r * 299 + g * 587 + b * 114 < 128 * 1000 ? '#' : '.';
    // Clamping both ends does the clipping. A rectangle that is empty or inside out leaves the
    // loops with nothing to do, so it needs no case of its own.
    for (int y = std::max(d.top, 0); y < std::min(d.bottom, height); ++y)
      for (int x = std::max(d.left, 0); x < std::min(d.right, width); ++x)
        rows[std::size_t(y)][std::size_t(x)] = dot;
  }
  return rows;
}

} // namespace

TEST(Raster, RectanglesOnWholeDots) {
  // Every picture is 4 rows high. In the last case, row 1 has dots 0 to 2 from the first rectangle
  // and 2 to 5 from the second, then the white one takes dot 1 away: "#.####....".
  const struct {
    const char* name;
    int width;
    std::vector<dot_rect> rects;
    std::vector<std::string> rows;
  } cases[] = {
      {"nothing: white", 10, {}, {"..........", "..........", "..........", ".........."}},
      {"right and bottom exclusive",
       10,
       {{2, 1, 5, 3, black}},
       {"..........", "..###.....", "..###.....", ".........."}},
      {"one dot",
       10,
       {{9, 3, 10, 4, black}},
       {"..........", "..........", "..........", ".........#"}},
      {"clipped on every side",
       10,
       {{-3, -2, 2, 2, black}, {8, 3, 20, 9, black}},
       {"##........", "##........", "..........", "........##"}},
      {"empty and inside out: nothing",
       10,
       {{3, 1, 3, 3, black}, {5, 2, 4, 3, black}, {1, 3, 2, 3, black}, {12, 0, 15, 4, black}},
       {"..........", "..........", "..........", ".........."}},
      {"in order, white over black",
       10,
       {{0, 0, 10, 4, black}, {2, 1, 8, 3, white}},
       {"##########", "##......##", "##......##", "##########"}},
      {"darker than middle grey is black",
       10,
       {{0, 0, 5, 4, 0x7F7F7F}, {5, 0, 10, 4, 0x808080}, {0, 3, 10, 4, 0x0000FF}},
       {"#####.....", "#####.....", "#####.....", "##########"}},
      {"across bytes",
       20,
       {{6, 1, 17, 2, black}, {7, 2, 9, 3, black}, {15, 3, 16, 4, black}},
       {"....................", "......###########...", ".......##...........",
        "...............#...."}},
      {"edges at different rows",
       10,
       {{0, 0, 3, 4, black}, {2, 1, 6, 3, black}, {5, 2, 9, 4, black}, {1, 1, 2, 2, white}},
       {"###.......", "#.####....", "#########.", "###..####."}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    const raster r(t.width, 4, t.rects);
    EXPECT_EQ(picture_of(r), t.rows);
  }
}

TEST(Raster, RowsPaddedToWordsThePaddingWhite) {
  // Widths on both sides of a byte and of a 32-bit word. At 33 dots a row needs 5 bytes and is
  // padded to 8, which leaves dots 33 to 63 as padding.
  for (int width : {1, 8, 31, 32, 33, 100}) {
    SCOPED_TRACE(width);
    // The rectangle runs 50 dots past the right edge, so black would spill into the padding if
    // clipping stopped at the word and not at the width.
    const raster r(width, 3, {{0, 0, width + 50, 3, black}});
    EXPECT_EQ(r.stride() % 4, 0u);
    EXPECT_EQ(r.row_bytes(), std::size_t(width + 7) / 8);
    // Together with the multiple of four above, these two bounds allow one value: the smallest
    // whole number of words that holds the row.
    EXPECT_GE(r.stride(), r.row_bytes());
    EXPECT_LT(r.stride(), r.row_bytes() + 4);
    EXPECT_EQ(r.size(), r.stride() * 3);
    for (int y = 0; y < 3; ++y)
      for (std::size_t x = std::size_t(width); x < r.stride() * 8; ++x)
        EXPECT_TRUE(r.row(y)[x / 8] & (0x80 >> (x % 8))) << "padding dot " << x;
  }
  // One side of zero or less empties the whole raster: 5 by 0 must report a width of 0 as well,
  // not 5.
  const std::pair<int, int> empty_sizes[] = {{0, 5}, {5, 0}, {-1, 3}, {0, 0}};
  for (const auto& [w, h] : empty_sizes) {
    const raster r(w, h, {{0, 0, 5, 5, black}});
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.size(), 0u);
    EXPECT_EQ(r.width() + r.height(), 0);
  }
}

TEST(Raster, AnyRectanglesAsPaintedDotByDot) {
  std::mt19937 random(17);
  const auto in = [&](int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
  };
  for (int round = 0; round < 300; ++round) {
    // Up to 70 dots wide, so that rectangles start, end and cross at many places within bytes and
    // words.
    const int width = in(1, 70), height = in(1, 12);
    std::vector<dot_rect> rects(std::size_t(in(0, 8)));
    for (dot_rect& d : rects) {
      // Starts may lie outside the raster on either side, by up to 5 dots across and 3 down.
      d = {in(-5, width + 5), in(-3, height + 3), 0, 0, in(0, 1) ? black : white};
      // A size of -1 turns the rectangle inside out and 0 makes it empty. Both must paint nothing,
      // as in the reference.
      d.right = d.left + in(-1, width);
      d.bottom = d.top + in(-1, height);
    }
    SCOPED_TRACE("round " + std::to_string(round));
    // Stops at the first round that differs, and the trace gives its number. With the fixed seed
    // that round comes back on the next run.
    ASSERT_EQ(picture_of(raster(width, height, rects)), painted(width, height, rects));
  }
}

TEST(Raster, TheSymbolsBarsAndNothingElse) {
  code39::loadpatterns();
  const symbol_drawing s = symbol_of(u"QUENDLE 42", plain_upper);
  for (int dpi : {300, 600}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    // The bitmap is the list of bars in whole dots at this resolution, and the raster is those
    // bars painted. Checking the two against each other first tells a painting fault from a symbol
    // that does not scan.
    const symbol_bitmap b = bitmap_of(s, dpi);
    const raster r = raster_of(b);
    ASSERT_EQ(r.width(), b.width);
    ASSERT_EQ(r.height(), b.height);
    EXPECT_EQ(picture_of(r), painted(b.width, b.height, b.bars));
    // The reader is given one byte per dot, so the packed bits are spread out to 0 for black and
    // 0xFF for white, with rows as long as the picture is wide and no padding.
    std::vector<unsigned char> grey(std::size_t(r.width()) * r.height());
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x)
        grey[std::size_t(y) * r.width() + x] = r.white(x, y) ? 0xFF : 0;
    // The decoded text comes without the asterisks that start and stop the symbol.
    EXPECT_EQ(zbar_decode(grey.data(), r.width(), r.height(), r.width()),
              std::vector<std::string>{"QUENDLE 42"});
  }
  // A text that Code 39 cannot carry must come out as an empty raster at the end of the same
  // chain, not as a blank picture with a size.
  EXPECT_TRUE(raster_of(bitmap_of(symbol_of(u"\u00E7", plain_upper), 600)).empty());
}
