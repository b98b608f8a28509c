#include "app/verify_step.h"
#include "app/verify_view.h"

#include "code39/drawsymbol.h"
#include "code39/patterns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A scan at 300 dpi of a symbol printed square: 4 pixels a narrow element,
// 8 a wide one, bars of grey 20 on paper of 235, 20 X of quiet zone and
// 150 rows of bars between 30 rows of paper; `left` pixels of paper before
// the quiet zone.
grey_image scan_of(const std::u16string& data, int left = 0) {
  constexpr int narrow = 4, quiet = 20 * narrow, rows = 150, margin = 30;
  std::vector<int> bars;
  const std::u16string all = u"*" + data + u"*";
  for (std::size_t c = 0; c < all.size(); ++c) {
    const auto pattern = code39::patterns[code39::charindex(std::u16string(1, all[c]))];
    for (int k = 0; k < 9; ++k)
      bars.insert(bars.end(), pattern[k] == u'1' ? 2 * narrow : narrow, k % 2 == 0);
    if (c + 1 < all.size())
      bars.insert(bars.end(), narrow, 0);
  }
  grey_image image;
  image.width = left + static_cast<int>(bars.size()) + 2 * quiet;
  image.height = rows + 2 * margin;
  image.dpi = 300;
  image.grey.assign(static_cast<std::size_t>(image.width) * image.height, 235);
  for (int y = margin; y < margin + rows; ++y)
    for (std::size_t x = 0; x < bars.size(); ++x)
      if (bars[x])
        image.grey[static_cast<std::size_t>(y) * image.width + left + quiet + x] = 20;
  return image;
}

} // namespace

// What the window does once the file is read: warn, ask, or grade.
TEST(VerifyStep, AfterReadingTheScan) {
  grey_image with_dpi = scan_of(u"A"), without = with_dpi;
  without.dpi = 0;
  const struct {
    bool read;
    const grey_image* image;
    verify_step::action next;
    std::u16string words, field;
  } cases[] = {
      {false, &with_dpi, verify_step::action::warn,
       u"Impossibile leggere l'immagine \u00ABs.png\u00BB (PNG, TIFF, JPEG, PBM, PGM o PPM).", u""},
      {true, &without, verify_step::action::ask_dpi,
       u"L'immagine \u00ABs.png\u00BB non dice la sua risoluzione: indicare i punti per pollice "
       u"della scansione.",
       u"Punti per pollice:"},
      {true, &with_dpi, verify_step::action::grade, u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    const verify_step step = verify_step_after_reading(c.read, *c.image, u"s.png");
    EXPECT_EQ(step.next, c.next);
    EXPECT_EQ(step.words, c.words);
    EXPECT_EQ(step.field, c.field);
    EXPECT_EQ(step.suggested_dpi, 600);
  }
}

// The resolution typed: a whole number from a fax's 72 to a drum scanner's
// 9600, or a sentence saying so.
TEST(VerifyStep, TheResolutionTyped) {
  const struct {
    std::u16string typed;
    std::optional<int> dpi;
  } cases[] = {
      {u"600", 600},           {u"72", 72},         {u"9600", 9600},        {u"71", std::nullopt},
      {u"9601", std::nullopt}, {u"", std::nullopt}, {u"6OO", std::nullopt}, {u"-600", std::nullopt},
      {u" 600", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    std::u16string why = u"stale";
    EXPECT_EQ(verify_dpi_typed(c.typed, why), c.dpi);
    EXPECT_EQ(why.empty(), c.dpi.has_value());
  }
  std::u16string why;
  verify_dpi_typed(u"abc", why);
  EXPECT_EQ(why, u"Valore non valido per i punti per pollice: \u00ABabc\u00BB (un numero intero "
                 u"da 72 a 9600).");
}

// Nothing to grade: the sentence the box shows.
TEST(VerifyView, APageWithoutASymbolSaysSo) {
  grey_image blank = scan_of(u"A");
  std::fill(blank.grey.begin(), blank.grey.end(), 235);
  const verify_view view = verify_view_of(blank, {}, u"vuota.png");
  EXPECT_EQ(view.problem, u"Nessun codice Code 39 leggibile in \u00ABvuota.png\u00BB.");
  EXPECT_TRUE(view.summary.empty());
  EXPECT_TRUE(view.plot.samples.empty());
}

// The worst line's profile as the picture plots it: paper 235/255 = 92.2 %,
// bars 20/255 = 7.8 %, the threshold halfway, 50.0 %; a spot in a space is
// marked over that space alone, a clean scan marks nothing.
TEST(VerifyView, TheProfileAndItsMarks) {
  // The start's first wide space runs from pixel 84 to 92 (quiet zone 80,
  // narrow bar 4); a grey of 140 (54.9 %, above the threshold) fills its
  // middle four pixels on every row.
  grey_image spot = scan_of(u"QUENDLE-29");
  for (int y = 0; y < spot.height; ++y)
    for (int x = 86; x < 90; ++x)
      spot.grey[static_cast<std::size_t>(y) * spot.width + x] = 140;
  const struct {
    const char* name;
    grey_image image;
    std::size_t marked;
  } cases[] = {{"clean", scan_of(u"QUENDLE-29"), 0}, {"spot", spot, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const verify_view view = verify_view_of(c.image, {}, u"s.png");
    ASSERT_EQ(view.problem, u"");
    ASSERT_GE(view.summary.size(), 2u);
    EXPECT_EQ(view.summary[1], u"Letto: \u00ABQUENDLE-29\u00BB, girato di 0 gradi");
    EXPECT_EQ(view.table.substr(0, 5), u"Linea");
    const profile_plot& p = view.plot;
    EXPECT_NEAR(p.rmax, 92.2, 0.1);
    EXPECT_NEAR(p.rmin, 7.8, 0.1);
    EXPECT_NEAR(p.threshold, 50.0, 0.1);
    EXPECT_EQ(p.rmax_label, u"Rmax 92,2 %");
    EXPECT_EQ(p.rmin_label, u"Rmin 7,8 %");
    EXPECT_EQ(p.threshold_label, u"Soglia 50,0 %");
    ASSERT_EQ(p.faulty.size(), c.marked);
    EXPECT_EQ(p.caption.find(u"in rosso") != std::u16string::npos, c.marked > 0);
    if (c.marked) {
      // One sample a pixel, the profile from 12 X (48 px) before the
      // start's first bar at 80, so from pixel 32: the space of pixels 84
      // to 92 is samples 52 to 60, its edges where the profile crosses the
      // threshold, half a pixel early; the mark is that space and no more.
      EXPECT_NEAR(p.faulty[0].first, 52, 1);
      EXPECT_NEAR(p.faulty[0].second, 60, 1);
    }
  }
}

// Two symbols in one scan: the larger graded, and the summary says so.
TEST(VerifyView, TheLargerOfTwoSymbolsIsGraded) {
  grey_image big = scan_of(u"QUENDLE-29"), small = scan_of(u"A");
  grey_image both = big;
  both.height = big.height + small.height;
  both.grey.resize(static_cast<std::size_t>(both.width) * both.height, 235);
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x)
      both.grey[static_cast<std::size_t>(big.height + y) * both.width + x] = small.at(x, y);
  const verify_view view = verify_view_of(both, {}, u"s.png");
  ASSERT_EQ(view.problem, u"");
  EXPECT_EQ(view.summary[1], u"Letto: \u00ABQUENDLE-29\u00BB, girato di 0 gradi");
  EXPECT_NE(view.summary.back().find(u"2 codici nell'immagine"), std::u16string::npos);
}

// A sample's place across the box and a reflectance's down it: 100 % at
// the top, 0 at the bottom, clamped beyond.
TEST(VerifyView, ThePlotsScale) {
  profile_plot p;
  p.samples.assign(101, 50);
  const struct {
    double sample, reflectance, x, y;
  } cases[] = {{0, 100, 0, 0},
               {100, 0, 400, 200},
               {50, 50, 200, 100},
               {25, 120, 100, 0},
               {75, -5, 300, 200}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(p.x_of(c.sample, 400), c.x);
    EXPECT_DOUBLE_EQ(p.y_of(c.reflectance, 200), c.y);
  }
}
