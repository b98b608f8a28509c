#include "model/builtin_templates.h"
#include "model/test_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

int twips(double mm) { return int(std::lround(mm * 1440 / 25.4)); }

std::string utf8_of(const std::u16string& s) { return std::string(s.begin(), s.end()); }

bool has(const std::vector<twips_rect>& lines, const twips_rect& r) {
  return std::find(lines.begin(), lines.end(), r) != lines.end();
}

} // namespace

TEST(TestPage, OutlinesAndACrossOnEveryLabel) {
  for (const label_template& t : builtin_templates()) {
    SCOPED_TRACE(t.name);
    const test_page page = test_page_of(t);
    const int l = test_page_layout::line, h = l / 2;
    for (const layout::box& b : label_boxes(t)) {
      // The outline's lines are centred on the label's edges.
      EXPECT_TRUE(has(page.lines, {b.left - h, b.top - h, b.width + l, l, 0}));
      EXPECT_TRUE(has(page.lines, {b.left - h, b.top + b.height - h, b.width + l, l, 0}));
      EXPECT_TRUE(has(page.lines, {b.left - h, b.top, l, b.height, 0}));
      EXPECT_TRUE(has(page.lines, {b.left + b.width - h, b.top, l, b.height, 0}));
      // The cross's arms meet at the label's centre.
      const int cx = b.left + b.width / 2, cy = b.top + b.height / 2;
      const int arm = std::min(twips(5), std::min(b.width, b.height) / 4);
      EXPECT_TRUE(has(page.lines, {cx - arm, cy - h, 2 * arm, l, 0}));
      EXPECT_TRUE(has(page.lines, {cx - h, cy - arm, l, 2 * arm, 0}));
    }
    for (const twips_rect& r : page.lines)
      EXPECT_EQ(r.c, code39::black);
  }
}

TEST(TestPage, MillimetreScalesFromThePagesEdges) {
  const label_template t = *find_template("L7160");
  const layout::box first = label_boxes(t).front();
  const test_page page = test_page_of(t);
  const int h = test_page_layout::line / 2;
  // Across: a tick every millimetre from 0 to 210 standing up from the
  // first row's top edge, in the margin, 1.5 mm long, 2.5 every 5, 4 every
  // 10.
  for (int mm = 0; mm <= 210; ++mm) {
    SCOPED_TRACE(mm);
    const double length = mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.5;
    EXPECT_TRUE(has(page.lines, {twips(mm) - h, first.top - twips(length), test_page_layout::line,
                                 twips(length), 0}));
  }
  // Down: the same to the left of the first column's left edge, 0 to 297,
  // shortened to leave its numbers room in the 7.21 mm margin.
  int down = 0;
  for (const twips_rect& r : page.lines)
    if (r.height == test_page_layout::line && r.left + r.width == first.left) {
      ++down;
      EXPECT_GT(r.left, 0);
    }
  EXPECT_EQ(down, 298);
  EXPECT_EQ(page.lines.size(), std::size_t(21 * 6 + 211 + 298));
  // Numbered every 10 mm: 10 to 210 across, centred on their ticks; 20 to
  // 290 down (10 is in the corner both margins share, where it met the
  // numbers across).
  std::map<std::u16string, int> numbers;
  for (const caption& c : page.numbers)
    ++numbers[c.text];
  EXPECT_EQ(page.numbers.size(), std::size_t(21 + 28));
  EXPECT_EQ(numbers[u"10"], 1);
  EXPECT_EQ(numbers[u"20"], 2);
  EXPECT_EQ(numbers[u"210"], 2);
  EXPECT_EQ(numbers[u"290"], 1);
  EXPECT_EQ(page.numbers.front().centre, twips(10));
  for (const caption& c : page.numbers) {
    EXPECT_GE(c.box.left, 0);
    EXPECT_GT(c.box.width, 0);
  }
}

// The scales stay outside the labels on every built-in sheet with margins,
// and no two numbers overlap.
TEST(TestPage, TheScalesStayOutsideTheLabels) {
  for (const label_template& t : builtin_templates()) {
    SCOPED_TRACE(t.name);
    const std::vector<layout::box> boxes = label_boxes(t);
    if (boxes.front().top == 0 || boxes.front().left == 0)
      continue; // cut to the page's edges: no margin to stand in
    const test_page page = test_page_of(t);
    const std::size_t outlines = boxes.size() * 6;
    const auto inside = [&](const layout::box& r) {
      for (const layout::box& b : boxes)
        if (r.left < b.left + b.width && r.left + r.width > b.left && r.top < b.top + b.height &&
            r.top + r.height > b.top)
          return true;
      return false;
    };
    for (std::size_t i = outlines; i < page.lines.size(); ++i) {
      const twips_rect& r = page.lines[i];
      // A tick touches the edge it stands on, with half the outline's width.
      EXPECT_FALSE(inside({r.left + 1, r.top + 1, r.width - 2, r.height - 2}))
          << r.left << ',' << r.top;
    }
    // Under 6 mm (L7163's 4.65) the left margin holds the ticks alone:
    // their numbers stand just inside the first column.
    const bool narrow = boxes.front().left < twips(6);
    for (std::size_t i = 0; i < page.numbers.size(); ++i) {
      const caption& a = page.numbers[i];
      const bool down = a.box.left < boxes.front().left + twips(4);
      EXPECT_TRUE(!inside(a.box) || (narrow && down)) << utf8_of(a.text);
      EXPECT_GE(a.box.left, 0);
      EXPECT_GE(a.box.top, 0);
      for (std::size_t j = i + 1; j < page.numbers.size(); ++j) {
        const layout::box& b = page.numbers[j].box;
        EXPECT_FALSE(a.box.left < b.left + b.width && a.box.left + a.box.width > b.left &&
                     a.box.top < b.top + b.height && a.box.top + a.box.height > b.top)
            << utf8_of(a.text) << " and " << utf8_of(page.numbers[j].text);
      }
    }
  }
}

TEST(TestPage, OnDotsMovedBackByTheCalibrationAndNeverThinner) {
  const test_page page = test_page_of(*find_template("5160"));
  const test_page_dots plain = test_page_on_dots(page, 300, 300);
  const test_page_dots moved = test_page_on_dots(page, 300, 300, {-2.0, 0.5});
  ASSERT_EQ(plain.lines.size(), page.lines.size());
  ASSERT_EQ(moved.lines.size(), page.lines.size());
  // -2 mm is 23.6 dots: 24 right; 0.5 mm is 5.9: 6 up.
  for (std::size_t i = 0; i < plain.lines.size(); ++i) {
    const dot_rect& a = plain.lines[i];
    EXPECT_EQ(moved.lines[i], (dot_rect{a.left + 24, a.top - 6, a.right + 24, a.bottom - 6, a.c}));
    EXPECT_GE(a.right - a.left, 1);
    EXPECT_GE(a.bottom - a.top, 1);
  }
  ASSERT_EQ(moved.numbers.size(), page.numbers.size());
  EXPECT_EQ(moved.numbers[0].centre, plain.numbers[0].centre + 24);
  EXPECT_EQ(moved.numbers[0].baseline, plain.numbers[0].baseline - 6);
  // The 5160's first label's outline at 300 dpi: 0.1875 in, 0.5 in.
  const dot_rect& top = plain.lines[0];
  EXPECT_EQ(top.left, 56 - 1);
  EXPECT_EQ(top.top, 150 - 1);
}
