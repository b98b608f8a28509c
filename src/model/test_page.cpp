#include "model/test_page.h"

#include "model/helvetica.h"
#include "model/millimetres.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

namespace tl = test_page_layout;

int twips(double mm) { return int(std::lround(millimetres::to_twips(mm))); }

// A line of the page's width centred on an edge.
twips_rect across(int left, int width, int y) {
  return {left, y - tl::line / 2, width, tl::line, code39::black};
}
twips_rect down(int x, int top, int height) {
  return {x - tl::line / 2, top, tl::line, height, code39::black};
}

// Tens are tested before fives, since a multiple of 10 is one of 5 too; 0 gets the longest tick.
double tick_mm(int mm) {
  return mm % 10 == 0 ? tl::tick_10_mm : mm % 5 == 0 ? tl::tick_5_mm : tl::tick_mm;
}

std::u16string number_text(int n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

int digits_width(int n) { return int(helvetica::width(number_text(n)) * tl::number_size / 1000); }

// White between a tick's end and its number.
constexpr int number_gap = 20;

int dots(int twips, int dpi) {
  return int(std::lround(double(twips) * dpi / layout::twips_per_inch));
}

} // namespace

test_page test_page_of(const label_template& sheet) {
  test_page out;
  const std::vector<layout::box> boxes = label_boxes(sheet);
  if (boxes.empty())
    return out;
  for (const layout::box& b : boxes) {
    out.lines.push_back(across(b.left - tl::line / 2, b.width + tl::line, b.top));
    out.lines.push_back(across(b.left - tl::line / 2, b.width + tl::line, b.top + b.height));
    out.lines.push_back(down(b.left, b.top, b.height));
    out.lines.push_back(down(b.left + b.width, b.top, b.height));
    const int arm = std::min(twips(tl::cross_arm_mm), std::min(b.width, b.height) / 4);
    const int cx = b.left + b.width / 2, cy = b.top + b.height / 2;
    out.lines.push_back(across(cx - arm, 2 * arm, cy));
    out.lines.push_back(down(cx, cy - arm, 2 * arm));
  }

  // The scales start at the page's edge, so a reading on them is a
  // distance from the edge the printer took the paper by. They stand in the
  // margins, outside the labels: ticks up from the first row's top edge,
  // numbers above them; ticks left from the first column's left edge,
  // numbers left of them, their ticks shortened where the margin is narrow.
  // No number in the corner both margins share, where they would meet. A
  // sheet with no margin for them (cut to the page's edges) keeps them on
  // its first labels.
  const layout::box& first = boxes.front();
  const int page_width = page_width_twips(sheet), page_height = page_height_twips(sheet);
  const int number_height = tl::number_size * 3 / 2;
  // Ticks shortened as far as half their length to leave the numbers room.
  const double top_share =
      std::min(1.0, double(first.top - number_gap - number_height) / twips(tl::tick_10_mm));
  const bool above = top_share >= 0.5;
  const int widest = digits_width(page_height / twips(10) * 10);
  // Numbers left of the ticks where the margin holds both; else the ticks
  // alone, as long as it allows, and the numbers just inside the labels.
  const bool numbers_beside = first.left - widest - 2 * number_gap >= twips(tl::tick_10_mm) / 2;
  const int room = numbers_beside ? first.left - widest - 2 * number_gap : first.left - number_gap;
  const double left_share = std::min(1.0, double(room) / twips(tl::tick_10_mm));
  const bool beside = left_share * tl::tick_10_mm >= 1.0;
  if (above)
    for (int mm = 0; twips(mm) <= page_width; ++mm) {
      const int x = twips(mm);
      const int length = int(std::lround(twips(tick_mm(mm)) * top_share));
      out.lines.push_back(down(x, first.top - length, length));
      if (mm % 10 == 0 && mm > 0 && x - digits_width(mm) / 2 > first.left) {
        const int baseline =
            first.top - int(std::lround(twips(tl::tick_10_mm) * top_share)) - number_gap;
        out.numbers.push_back({number_text(mm),
                               x,
                               baseline,
                               tl::number_size,
                               {x - 2 * tl::number_size, baseline - tl::number_size,
                                4 * tl::number_size, number_height}});
      }
    }
  if (beside)
    for (int mm = 0; twips(mm) <= page_height; ++mm) {
      const int y = twips(mm);
      const int length = int(std::lround(twips(tick_mm(mm)) * left_share));
      out.lines.push_back(across(first.left - length, length, y));
      if (mm % 10 == 0 && mm > 0 && y - tl::number_size > first.top) {
        const int width = digits_width(mm);
        const int right =
            numbers_beside
                ? first.left - int(std::lround(twips(tl::tick_10_mm) * left_share)) - number_gap
                : first.left + number_gap + width;
        out.numbers.push_back({number_text(mm),
                               right - width / 2,
                               y + tl::number_size / 3,
                               tl::number_size,
                               {right - width - number_gap, y - tl::number_size,
                                width + 2 * number_gap, number_height}});
      }
    }
  // Where a margin has no room, that scale goes on the first labels.
  if (!above)
    for (int mm = 0; twips(mm) <= page_width; ++mm) {
      const int x = twips(mm);
      out.lines.push_back(down(x, first.top, twips(tick_mm(mm))));
      if (mm % 10 == 0 && mm > 0)
        out.numbers.push_back({number_text(mm),
                               x,
                               first.top + twips(tl::tick_10_mm) + tl::number_size,
                               tl::number_size,
                               {x - 2 * tl::number_size, first.top + twips(tl::tick_10_mm),
                                4 * tl::number_size, tl::number_size * 3 / 2}});
    }
  if (!beside)
    for (int mm = 0; twips(mm) <= page_height; ++mm) {
      const int y = twips(mm);
      out.lines.push_back(across(first.left, twips(tick_mm(mm)), y));
      if (mm % 10 == 0 && mm > 0) {
        const int x = first.left + twips(tl::tick_10_mm) + 2 * tl::number_size;
        out.numbers.push_back({number_text(mm),
                               x,
                               y + tl::number_size / 3,
                               tl::number_size,
                               {x - 2 * tl::number_size, y - tl::number_size, 4 * tl::number_size,
                                tl::number_size * 3 / 2}});
      }
    }
  return out;
}

test_page_dots test_page_on_dots(const test_page& page, int dpi_x, int dpi_y,
                                 const calibration& shift) {
  test_page_dots out;
  if (dpi_x <= 0 || dpi_y <= 0)
    return out;
  const int dx = shift_dots(shift.x_mm, dpi_x), dy = shift_dots(shift.y_mm, dpi_y);
  for (const twips_rect& r : page.lines) {
    // Both edges are rounded, not the width, so edges that meet in twips still meet in dots. A
    // 10-twip line at 203 dpi is thus 1 or 2 dots thick, depending on where it falls.
    dot_rect d{dx + dots(r.left, dpi_x), dy + dots(r.top, dpi_y),
               dx + dots(r.left + r.width, dpi_x), dy + dots(r.top + r.height, dpi_y), r.c};
    // A line under a dot thick can have both edges round to the same dot, and would vanish without
    // this.
    d.right = std::max(d.right, d.left + 1);
    d.bottom = std::max(d.bottom, d.top + 1);
    out.lines.push_back(d);
  }
  for (const caption& c : page.numbers) {
    caption d = c;
    d.centre = dx + dots(c.centre, dpi_x);
    d.baseline = dy + dots(c.baseline, dpi_y);
    d.size = dots(c.size, dpi_y);
    d.box = {dx + dots(c.box.left, dpi_x), dy + dots(c.box.top, dpi_y),
             dots(c.box.left + c.box.width, dpi_x) - dots(c.box.left, dpi_x),
             dots(c.box.top + c.box.height, dpi_y) - dots(c.box.top, dpi_y)};
    out.numbers.push_back(d);
  }
  return out;
}
