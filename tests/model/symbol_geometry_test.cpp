// The wide-to-narrow ratio and the bar width reduction as every output gets
// them from the model: whole dots on a printer's page and in a bitmap,
// exact twips in vector files, and nothing changed with both at their
// defaults.
#include "code39/patterns.h"
#include "formats/symbol_bitmap.h"
#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "model/layout.h"
#include "model/page_dots.h"
#include "model/symbol_drawing.h"
#include "support/bar_runs.h"
#include "support/grey_image.h"
#include "support/recording_surface.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <string>

namespace {

// In tenths: 20 is a ratio of 2.0. The middle value, 25, is the one that can ask for half a dot:
// 2.5 times a narrow width of 3 is 7.5.
constexpr int ratios[] = {20, 25, 30};
// In hundredths of a millimetre, from none up to 0.10 mm, the largest value the text parser tested
// at the end accepts.
constexpr int reductions[] = {0, 1, 2, 4, 5, 7, 10};

symbol_options geometry(int ratio, int reduction, bool full_ascii = false) {
  symbol_options o;
  o.ratio_tenths = ratio;
  o.reduction = reduction;
  o.full_ascii = full_ascii;
  return o;
}

// What a printer of this resolution makes of the settings, worked out here
// from their definitions: n the narrow width, the wide one nearest the
// ratio times n, the reduction nearest in dots, at least one, at most n - 1.
struct dots {
  // k is taken from bars and given to spaces, so it must stay below n or a narrow bar would
  // vanish.
  int n, wide, k;
};
// At 300 dpi, ratio 25 and reduction 10: 20 twips are 4.17 dots, so n is 4; wide is 2.5 * 4 = 10;
// 0.10 mm is 1.18 dots, so k is 1.
dots expected(int dpi, int ratio, int reduction) {
  const int n = std::max(1, int(std::lround(20.0 * dpi / 1440)));
  // Taken from the rounded n, not from twips: at 600 dpi 50 twips would be 20.8 dots, but 2.5 * 8
  // gives 20. A half rounds away from zero, so 7.5 becomes 8.
  const int wide = int(std::lround(ratio / 10.0 * n));
  int k = int(std::lround(reduction / 100.0 / 25.4 * dpi));
  // A reduction too small for the resolution still counts as one dot: 0.01 mm at 300 dpi is 0.12
  // dots, which rounds to 0 and is raised to 1.
  if (reduction > 0)
    k = std::max(k, 1);
  // The cap has to come after the raise. At 72 dpi n is 1, so the raised k of 1 falls back to 0
  // and the one-dot bar survives.
  k = std::min(k, n - 1);
  return {n, wide, k};
}

// The symbol's row of a bitmap, through the middle of the bars.
std::vector<unsigned char> bitmap_row(const symbol_bitmap& b) {
  std::vector<unsigned char> row(std::size_t(b.width), 0xFF);
  const int y = (b.bars.front().top + b.bars.front().bottom) / 2;
  // Right and bottom edges are exclusive, so a bar from 40 to 44 darkens four dots.
  for (const dot_rect& d : b.bars)
    if (d.top <= y && y < d.bottom)
      for (int x = d.left; x < d.right; ++x)
        row[std::size_t(x)] = 0;
  return row;
}

std::vector<std::string> zbar_of(const symbol_bitmap& b) {
  grey_image image(b.width, b.height);
  for (const dot_rect& d : b.bars)
    image.fill(d.left, d.top, d.right, d.bottom, code39::black);
  return image.decode();
}

// A printed page's row through the bars, painted in order.
std::vector<unsigned char> page_row(const std::vector<dot_rect>& page, int y) {
  int width = 0;
  for (const dot_rect& r : page)
    width = std::max(width, r.right);
  std::vector<unsigned char> row(std::size_t(width), 0xFF);
  // Later rectangles overwrite earlier ones, so the order of the page decides each dot. Anything
  // but pure black is stored as 0xFF, which keeps the 0x202020 picture background from being
  // measured as a bar.
  for (const dot_rect& r : page)
    if (r.top <= y && y < r.bottom)
      for (int x = r.left; x < r.right; ++x)
        row[std::size_t(x)] = r.c == code39::black ? 0 : 0xFF;
  return row;
}

// Narrows unit by unit, so it suits only text within ASCII, as in these tests.
std::string ascii(const std::u16string& s) { return std::string(s.begin(), s.end()); }

} // namespace

TEST(SymbolGeometry, BitmapsAreWholeDotsNWideAndNLessKForBarsNPlusKForSpaces) {
  code39::loadpatterns();
  const std::u16string text = u"QUENDLE 42";
  // The start and stop characters are added to the text: 10 + 2 = 12.
  const int characters = int(text.size()) + 2;
  std::puts("ratio reduction(mm) | 300 dpi: X wide k | 600 dpi: X wide k");
  for (int ratio : ratios)
    for (int reduction : reductions) {
      std::string line;
      // 300 and 600 come first because their cells are appended to the table line in loop order
      // and must match the printed heading. The other resolutions are checked but not tabulated.
      for (int dpi : {300, 600, 72, 203, 1200}) {
        SCOPED_TRACE(std::to_string(ratio) + " tenths, " + std::to_string(reduction) +
                     " hundredths of a mm, " + std::to_string(dpi) + " dpi");
        const dots e = expected(dpi, ratio, reduction);
        const symbol_drawing s = symbol_of(text, plain_upper, geometry(ratio, reduction));
        const symbol_bitmap b = bitmap_of(s, dpi);
        const std::vector<unsigned char> row = bitmap_row(b);
        const bar_runs runs = measure_row(row.data(), b.width);
        // Nine elements and a gap a character, without a gap after the last: 12 * 10 - 1 = 119
        // runs.
        ASSERT_EQ(int(runs.widths.size()), characters * 10 - 1);
        int wides = 0;
        EXPECT_TRUE(elements_fit(runs.widths, e.n, e.wide, e.k, &wides));
        // Code 39 has three wide elements in a character, so 36 here, whatever the ratio.
        EXPECT_EQ(wides, 3 * characters);
        // The first bar's left edge moves in by half the reduction; the
        // symbol keeps its length, ten narrow widths of quiet zone a side.
        EXPECT_EQ(runs.first, 10 * e.n + e.k / 2);
        // k has no part in the width. At 300 dpi and 2.5 it is 80 + 12 * (28 + 30) - 4 = 772 dots
        // for every reduction.
        EXPECT_EQ(b.width, 20 * e.n + characters * (7 * e.n + 3 * e.wide) - e.n);
        EXPECT_EQ(zbar_of(b), std::vector<std::string>{"QUENDLE 42"});
        if (dpi == 300 || dpi == 600) {
          char cell[40];
          std::snprintf(cell, sizeof cell, " | %d %d %d", e.n, e.wide, e.k);
          line += cell;
        }
      }
      std::printf("%.1f %.2f%s\n", ratio / 10.0, reduction / 100.0, line.c_str());
    }
  // The table's corners, as the settings are meant.
  EXPECT_EQ(expected(300, 25, 0).wide, 10);
  EXPECT_EQ(expected(600, 25, 0).wide, 20);
  // Literal values pin down the helper itself, since the loop above only compares the model with
  // it. 0.10 mm is 1.18 dots at 300 dpi and 2.36 at 600; 0.06 and 0.07 mm lie either side of a dot
  // and a half, at 1.42 and 1.65.
  EXPECT_EQ(expected(300, 20, 10).k, 1);
  EXPECT_EQ(expected(600, 20, 10).k, 2);
  EXPECT_EQ(expected(600, 20, 6).k, 1);
  EXPECT_EQ(expected(600, 20, 7).k, 2);
  // Raised to 1, then capped at n - 1 = 0.
  EXPECT_EQ(expected(72, 20, 10).k, 0);
}

TEST(SymbolGeometry, PrintedPagesLayTheBarsOnTheSameDots) {
  code39::loadpatterns();
  const std::u16string text = u"Lotto-7a";
  for (int ratio : ratios)
    for (int reduction : reductions)
      for (bool full_ascii : {false, true})
        for (int dpi : {300, 600, 203, 150}) {
          SCOPED_TRACE(std::to_string(ratio) + " tenths, " + std::to_string(reduction) +
                       " hundredths of a mm, " + std::to_string(dpi) + " dpi" +
                       (full_ascii ? ", Full ASCII" : ""));
          // The default width clips nothing here. Full ASCII spends two characters on each of the
          // five lowercase letters, and 15 characters at ratio 3 end at 50 + 15 * 320 = 4850
          // twips, inside the picture's 5535.
          kept_drawing drawing;
          const code39::draw_outcome outcome =
              draw_with_options(drawing, text, plain_upper, geometry(ratio, reduction, full_ascii));
          ASSERT_TRUE(outcome.drawn());
          const page_content page = page_of(drawing, {0xD4D0C8, 0x202020});
          const dots e = expected(dpi, ratio, reduction);
          // This grid is made from the page, so it knows the symbol's ratio and reduction; the one
          // made from the resolution alone, used below for the starting position, is not given
          // them.
          const dot_grid grid = page_grid(page, dpi, dpi);
          EXPECT_EQ(grid.wide_dots(), e.wide);
          EXPECT_EQ(grid.reduction_dots(), e.k);
          const std::vector<dot_rect> dots = page_dots(page, dpi, dpi);
          // The bars run from 50 to 550 twips below the margin, so this is their middle.
          const int y = grid.y(layout::print_margin + 300);
          const std::vector<unsigned char> row = page_row(dots, y);
          const bar_runs runs = measure_row(row.data(), int(row.size()));
          // Counted from what was encoded, not from the text, because Full ASCII makes the symbol
          // longer.
          const int characters = int(outcome.encoded.size()) + 2;
          ASSERT_EQ(int(runs.widths.size()), characters * 10 - 1);
          EXPECT_TRUE(elements_fit(runs.widths, e.n, e.wide, e.k));
          // Where the window's own symbol starts, less half the reduction.
          EXPECT_EQ(runs.first, page_grid(dpi, dpi).x(layout::print_margin + 50) + e.k / 2);
          // White quiet zone of ten narrow widths at least either side.
          const int last = runs.first + std::accumulate(runs.widths.begin(), runs.widths.end(), 0);
          for (int x = runs.first - 10 * e.n; x < runs.first; ++x)
            ASSERT_EQ(row[std::size_t(x)], 0xFF) << "dot " << x;
          for (int x = last; x < last + 10 * e.n; ++x)
            ASSERT_EQ(row[std::size_t(x)], 0xFF) << "dot " << x;
        }
}

TEST(SymbolGeometry, AtTrueSizeThePageTakesTheReductionInWholeTwips) {
  code39::loadpatterns();
  kept_drawing drawing;
  draw_with_options(drawing, u"AB", plain_upper, geometry(25, 5));
  const page_content page = page_of(drawing, {0xD4D0C8, 0xFFFFFF});
  ASSERT_TRUE(page.symbol);
  // 0.05 mm is 2.83 twips: 3, one on the left, two on the right.
  std::vector<int> bars, spaces;
  // The symbol is a range within the page's rectangles; walking just that range leaves out the
  // backgrounds and the quiet zone.
  for (std::size_t i = 0; i < page.symbol->count; ++i) {
    const twips_rect& r = page.rects[page.symbol->first + i];
    (r.c == code39::black ? bars : spaces).push_back(r.width);
  }
  // 20 - 3 and 50 - 3 twips.
  for (int w : bars)
    EXPECT_TRUE(w == 17 || w == 47) << w;
  for (int w : spaces)
    EXPECT_TRUE(w == 20 || w == 50) << w; // white rectangles keep their elements' twips
  EXPECT_EQ(page.rects[page.symbol->first].left, layout::print_margin + 50 + 1);
}

TEST(SymbolGeometry, VectorFilesCarryTheRatioAndTheReductionExactly) {
  code39::loadpatterns();
  const symbol_drawing s = symbol_of(u"1A", plain_upper, geometry(25, 5));
  // Half of 0.05 mm each side: 1.417 twips of 1440 an inch.
  EXPECT_EQ(reduction_side(5), 1417);
  const std::vector<fine_bar> bars = vector_bars(s);
  // Start, two characters and stop, with five bars in each.
  ASSERT_EQ(bars.size(), 4u * 5);
  // "*": narrow bar, wide space, narrow bar, wide bar...
  EXPECT_EQ(bars[0].left, 200 * 1000 + 1417);
  // Lengths across are in thousandths of a twip: 20000 - 2834 = 17166, which the files below write
  // as 17.166.
  EXPECT_EQ(bars[0].width, 20 * 1000 - 2 * 1417);
  EXPECT_EQ(bars[1].left, (200 + 20 + 50) * 1000 + 1417);
  EXPECT_EQ(bars[2].width, 50 * 1000 - 2 * 1417);
  // The symbol: four characters of 7 x 20 + 3 x 50 twips, less the last gap.
  EXPECT_EQ(s.width, 4 * 290 - 20 + 400);

  const std::string svg = symbol_svg(s);
  EXPECT_NE(svg.find("d=\"M201.417 200h17.166v500h-17.166z M271.417 200h17.166v500h-17.166z "
                     "M311.417 200h47.166v500h-47.166z"),
            std::string::npos)
      << svg;
  symbol_pdf pdf;
  pdf.add_page(s);
  // The search needs the drawing operators to stand as plain text in the file. With 200 twips
  // above and below the 500-twip bars, y is 200 whichever way the axis runs.
  const std::string file = pdf.finish();
  EXPECT_NE(file.find("201.417 200 17.166 500 re\n271.417 200 17.166 500 re\n"), std::string::npos);

  // The ratio alone: whole twips.
  const std::string ratio_only = symbol_svg(symbol_of(u"1A", plain_upper, geometry(30, 0)));
  EXPECT_NE(ratio_only.find("d=\"M200 200h20v500h-20z M280 200h20v500h-20z M320 200h60v500h-60z"),
            std::string::npos)
      << ratio_only;
}

// Compares the settings-aware route with the one that sees only rectangles. The 26-letter text is
// wider than the picture, and the empty one leaves just start and stop.
TEST(SymbolGeometry, AtTheDefaultsEveryDotIsWhatTheWindowsOwnGridGave) {
  code39::loadpatterns();
  for (const std::u16string& text :
       {std::u16string(u""), std::u16string(u"Codice a barre"),
        std::u16string(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::u16string(u"QUENDLE-2026 $/+%.")})
    for (bool caption : {false, true}) {
      symbol_options o;
      o.caption = caption;
      kept_drawing drawing;
      draw_with_options(drawing, text, plain_upper, o);
      const page_content page = page_of(drawing, {0xD4D0C8, 0x202020});
      for (int dpi : {72, 150, 203, 300, 360, 600, 1200, 2400}) {
        SCOPED_TRACE(ascii(text) + " at " + std::to_string(dpi) + " dpi");
        EXPECT_EQ(page_dots(page, dpi, dpi), page_dots(page.rects, dpi, dpi));
        // Unequal resolutions across and down must agree as well.
        EXPECT_EQ(page_dots(page, dpi, 300), page_dots(page.rects, dpi, 300));
        if (page.line) {
          EXPECT_EQ(caption_on_grid(*page.line, page_grid(page, dpi, dpi), dpi),
                    caption_on_grid(*page.line, page_grid(dpi, dpi), dpi));
        }
      }
      // The same comparison for vector output: black bands scaled to thousandths of a twip across
      // and left in whole twips down.
      const symbol_drawing s = symbol_of(text, plain_upper, o);
      std::vector<fine_bar> from_bands;
      for (const twips_rect& b : s.bands)
        if (b.c == code39::black)
          from_bands.push_back({b.left * 1000LL, b.width * 1000LL, b.top, b.top + b.height});
      EXPECT_EQ(vector_bars(s), from_bands);
    }
}

TEST(SymbolGeometry, TheLineUnderTheBarsStaysCentredOnTheBarsDots) {
  code39::loadpatterns();
  symbol_options o = geometry(25, 0);
  o.caption = true;
  const symbol_drawing s = symbol_of(u"QUENDLE 42", plain_upper, o);
  ASSERT_TRUE(s.under_bars);
  // A character takes 7 * 20 + 3 * 50 = 290 twips at this ratio.
  EXPECT_EQ(s.under_bars->box.width, 12 * 290 - 20);
  for (int dpi : {216, 300, 600}) { // n = 3 makes a wide element 8 dots, not 7.5
    SCOPED_TRACE(dpi);
    const symbol_bitmap b = bitmap_of(s, dpi);
    ASSERT_TRUE(b.line);
    // The line has to follow the bars' dots rather than its own twips: at 600 dpi the bars span 12
    // * 116 - 8 = 1384 dots, while 3460 twips alone would make about 1442.
    const int left = b.bars.front().left, right = b.bars.back().right;
    EXPECT_EQ(b.line->box.left, left);
    EXPECT_EQ(b.line->box.left + b.line->box.width, right);
    // Both sides are doubled to avoid half dots, so the limit of 6 means three dots off centre.
    EXPECT_LE(std::abs(2 * b.line->centre - (left + right)), 2 * 3);
  }
}

TEST(SymbolOptions, RatioAndReductionFromTheCommandLinesText) {
  const struct {
    std::u16string text;
    std::optional<int> ratio, reduction;
  } cases[] = {
      {u"2", 20, std::nullopt},
      {u"2.5", 25, std::nullopt},
      {u"2,5", 25, std::nullopt},
      {u"3", 30, std::nullopt},
      {u"3.0", 30, std::nullopt},
      {u"2.2", std::nullopt, std::nullopt},
      {u"0", std::nullopt, 0},
      {u"0.05", std::nullopt, 5},
      {u"0,05", std::nullopt, 5},
      {u".1", std::nullopt, 10},
      {u"0.10", std::nullopt, 10},
      {u"0.100", std::nullopt, 10},
      {u"0.11", std::nullopt, std::nullopt},
      {u"0.005", std::nullopt, std::nullopt},
      {u"", std::nullopt, std::nullopt},
      {u"-1", std::nullopt, std::nullopt},
      {u"2.5.", std::nullopt, std::nullopt},
      {u"1e1", std::nullopt, std::nullopt},
      {u".", std::nullopt, std::nullopt},
      {u"99999999999", std::nullopt, std::nullopt},
  };
  // Every text goes through both parsers, so an empty expectation is a refusal: "2" is a ratio but
  // too large a reduction, and "0.05" the reverse. Trailing zeros are harmless, as in "0.100", but
  // "0.005" is finer than a hundredth and is refused rather than rounded.
  for (const auto& t : cases) {
    SCOPED_TRACE(ascii(t.text));
    EXPECT_EQ(ratio_from_text(t.text), t.ratio);
    EXPECT_EQ(reduction_from_text(t.text), t.reduction);
  }
}
