#include "code39/patterns.h"
#include "grading/scan_profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A profile drawn square: ten samples a narrow element, thirty a wide one,
// one narrow gap between characters, spaces at 80 % and bars at 5 %.
struct drawn_profile {
  std::vector<double> r;
  // Where each element of the symbol starts, and where the last one ends.
  std::vector<int> starts;
  int end = 0;
};

constexpr int narrow = 10, wide = 30;

drawn_profile draw(const std::u16string& data, int quiet = 12 * narrow, double space = 80,
                   double bar = 5) {
  drawn_profile p;
  p.r.assign(quiet, space);
  const std::u16string all = u"*" + data + u"*";
  for (std::size_t c = 0; c < all.size(); ++c) {
    const auto pattern = code39::patterns[code39::charindex(std::u16string(1, all[c]))];
    for (int k = 0; k < 9; ++k) {
      p.starts.push_back(static_cast<int>(p.r.size()));
      p.r.insert(p.r.end(), pattern[k] == u'1' ? wide : narrow, k % 2 == 0 ? bar : space);
    }
    if (c + 1 < all.size()) {
      p.starts.push_back(static_cast<int>(p.r.size()));
      p.r.insert(p.r.end(), narrow, space);
    }
  }
  p.end = static_cast<int>(p.r.size());
  p.r.insert(p.r.end(), quiet, space);
  return p;
}

// Samples [from, from + count) of element `element` set to a reflectance.
void paint(drawn_profile& p, int element, int from, int count, double value) {
  for (int k = 0; k < count; ++k)
    p.r[p.starts[element] + from + k] = value;
}

} // namespace

// Each profile against what was worked out by hand. The start "*" is
// 010010100: element 0 a narrow bar, 1 a wide space, 3 a narrow space, 4 a
// wide bar. "A" (elements 10 to 18) is 100001001, its element 2 (12 in the
// symbol) a narrow bar.
TEST(ScanProfile, ParametersAsWorkedOutByHand) {
  code39::loadpatterns();
  struct expected {
    double rmax, rmin, sc, ecmin, mod, defects, decodability, left_quiet;
  };
  const struct {
    const char* row;
    std::function<drawn_profile()> make;
    expected want;
    scan_grades grades;
    int scan;
  } cases[] = {
      // 80 - 5 = 75 everywhere: SC 75, threshold 42.5, every edge 75, MOD
      // 1, no defect; every element its own width, so decodability 1;
      // quiet zones 12 X.
      {"perfect",
       [] { return draw(u"A1"); },
       {80, 5, 75, 75, 1, 0, 1, 120},
       {4, 4, 4, 4, 4, 4, 4, 4},
       4},
      // 30 - 8 = 22: SC D; 8 is within half of 30; the edges 22 pass 15.
      {"low contrast",
       [] { return draw(u"A1", 12 * narrow, 30, 8); },
       {30, 8, 22, 22, 1, 0, 1, 120},
       {4, 1, 4, 4, 4, 4, 4, 4},
       1},
      // One narrow space at 50: its edges 50 - 5 = 45, MOD 45 / 75 = 0.60,
      // B. It crosses the threshold 42.5 a third of a sample inside each
      // step: 9.33 wide, its bars 10.33 and 30.33. The start's narrow mean
      // 9.94, wide 30.11, threshold 20.03; the least margin 20.03 - 10.33 =
      // 9.69 over 20.03 - 9.94 = 10.08: 0.96.
      {"low edge contrast",
       [] {
         drawn_profile p = draw(u"A1");
         paint(p, 3, 0, narrow, 50);
         return p;
       },
       {80, 5, 75, 45, 0.60, 0, 0.961, 120},
       {4, 4, 4, 3, 4, 4, 4, 4},
       3},
      // Five samples at 30 in the start's wide bar: a peak 30 - 5 = 25 over
      // 5 on both sides, defects 25 / 75 = 0.33, F; still below 42.5.
      {"spot in a bar",
       [] {
         drawn_profile p = draw(u"A1");
         paint(p, 4, 12, 5, 30);
         return p;
       },
       {80, 5, 75, 75, 1, 0.333, 1, 120},
       {4, 4, 4, 4, 0, 4, 4, 4},
       0},
      // Five samples at 62 in the start's wide space: a valley 80 - 62 = 18,
      // defects 18 / 75 = 0.24, C.
      {"spot in a space",
       [] {
         drawn_profile p = draw(u"A1");
         paint(p, 1, 12, 5, 62);
         return p;
       },
       {80, 5, 75, 75, 1, 0.24, 1, 120},
       {4, 4, 4, 4, 2, 4, 4, 4},
       2},
      // A's narrow bar 17 samples wide: narrow mean (10 x 5 + 17) / 6 =
      // 11.17, wide 30, threshold 20.58; the margins 20.58 - 17 = 3.58 and
      // 30 - 20.58 = 9.42 over 20.58 - 11.17 = 9.42: 0.38, C.
      {"narrow element too wide",
       [] {
         drawn_profile p = draw(u"A1");
         p.r.insert(p.r.begin() + p.starts[12], 7, 5.0);
         return p;
       },
       {80, 5, 75, 75, 1, 0, 0.3805, 120},
       {4, 4, 4, 4, 4, 4, 2, 4},
       2},
      // A mark 20 samples wide, then only 50 of white before the start: the
      // quiet zone is 5 X, F; what lies beyond it is not measured.
      {"short quiet zone",
       [] {
         drawn_profile p = draw(u"A1");
         for (int k = 51; k <= 70; ++k)
           p.r[p.starts[0] - k] = 5;
         return p;
       },
       {80, 5, 75, 75, 1, 0, 1, 50},
       {4, 4, 4, 4, 4, 4, 4, 0},
       0},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    const drawn_profile p = t.make();
    const double end = p.end + (p.r.size() - draw(u"A1").r.size());
    const scan_profile m = measure_profile(p.r, p.starts[0], end, narrow);
    EXPECT_NEAR(m.rmax, t.want.rmax, 1e-9);
    EXPECT_NEAR(m.rmin, t.want.rmin, 1e-9);
    EXPECT_NEAR(m.sc, t.want.sc, 1e-9);
    EXPECT_NEAR(m.threshold, (t.want.rmax + t.want.rmin) / 2, 1e-9);
    EXPECT_NEAR(m.ecmin, t.want.ecmin, 1e-9);
    EXPECT_NEAR(m.mod, t.want.mod, 1e-3);
    EXPECT_NEAR(m.defects, t.want.defects, 1e-3);
    EXPECT_NEAR(m.reading.decodability, t.want.decodability, 0.002);
    EXPECT_NEAR(m.left_quiet, t.want.left_quiet, 1);
    EXPECT_TRUE(m.reading.decoded);
    EXPECT_EQ(m.reading.data, u"A1");
    EXPECT_EQ(m.grades.rmin, t.grades.rmin);
    EXPECT_EQ(m.grades.sc, t.grades.sc);
    EXPECT_EQ(m.grades.ecmin, t.grades.ecmin);
    EXPECT_EQ(m.grades.mod, t.grades.mod);
    EXPECT_EQ(m.grades.defects, t.grades.defects);
    EXPECT_EQ(m.grades.decode, t.grades.decode);
    EXPECT_EQ(m.grades.decodability, t.grades.decodability);
    EXPECT_EQ(m.grades.quiet_zones, t.grades.quiet_zones);
    EXPECT_EQ(m.grades.scan(), t.scan);
  }
}

// A spot that reaches across the threshold splits the space in two: the
// reference decode fails and so does the scan, whatever else it shows.
TEST(ScanProfile, SpotAcrossTheThresholdFailsTheDecode) {
  drawn_profile p = draw(u"A1");
  paint(p, 1, 12, 3, 20);
  const scan_profile m = measure_profile(p.r, p.starts[0], p.end, narrow);
  EXPECT_FALSE(m.reading.decoded);
  EXPECT_EQ(m.grades.decode, 0);
  EXPECT_EQ(m.grades.scan(), 0);
  // The spot is marked: no element is that narrow.
  int marked = 0;
  for (const profile_element& e : m.elements)
    marked += e.faulty;
  EXPECT_GE(marked, 1);
}

// An all-white line has no contrast: graded F and nothing divides by zero.
TEST(ScanProfile, BlankLineGradesF) {
  const scan_profile m = measure_profile(std::vector<double>(500, 80), 100, 400, narrow);
  EXPECT_EQ(m.sc, 0);
  EXPECT_FALSE(m.reading.decoded);
  EXPECT_EQ(m.grades.scan(), 0);
}
