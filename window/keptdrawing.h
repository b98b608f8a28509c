#pragma once

#include "layout.h"
#include "surface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <vector>

// What has been drawn on the picture, in twips, so that it can be painted
// again at any resolution: on a screen of any DPI and on the printer.
// Neighbouring one-twip vertical lines of one colour are kept as one band.
class keptdrawing {
public:
  struct mark {
    int x1, y1, x2, y2;
    code39::color c;
    int count; // a vertical band: count lines at x1, x1 + 1, ...
  };

  void clear() {
    marks_.clear();
    painted_ = 0;
  }

  void line(int x1, int y1, int x2, int y2, code39::color c) {
    if (x1 == x2)
      lines(x1, 1, y1, y2, c);
    else
      marks_.push_back({x1, y1, x2, y2, c, 1});
  }

  // count one-twip vertical lines at x, x + 1, ...
  void lines(int x, int count, int y1, int y2, code39::color c) {
    if (count <= 0)
      return;
    if (!marks_.empty()) {
      mark& last = marks_.back();
      if (last.x1 == last.x2 && last.c == c && last.y1 == y1 && last.y2 == y2 &&
          last.x1 + last.count == x) {
        last.count += count;
        return;
      }
    }
    marks_.push_back({x, y1, x, y2, c, count});
  }

  const std::vector<mark>& marks() const { return marks_; }

  // The twips the drawing covers, right and bottom exclusive; false when
  // nothing is drawn.
  bool bounds(int& left, int& top, int& right, int& bottom) const {
    if (marks_.empty())
      return false;
    left = top = std::numeric_limits<int>::max();
    right = bottom = std::numeric_limits<int>::min();
    for (const mark& m : marks_) {
      const int x2 = m.x1 == m.x2 ? m.x1 + m.count - 1 : m.x2;
      left = std::min({left, m.x1, x2});
      right = std::max({right, m.x1 + 1, x2 + 1});
      top = std::min({top, m.y1, m.y2});
      bottom = std::max({bottom, m.y1, m.y2});
    }
    return true;
  }

  // Paints, in drawing order, what the last call did not paint yet, on a
  // device with k device pixels per twip. fill(col0, col1, row0, row1, c)
  // fills the columns and rows, both inclusive. A line lands on the pixels
  // that contain its twips, so the line drawn last in a column decides it.
  template <class Fill> void paintpending(double kx, double ky, Fill&& fill) {
    // The last band painted is painted again only if it has grown since.
    std::size_t from = painted_;
    if (painted_ > 0 && marks_[painted_ - 1].count != lastcount_)
      --from;
    for (std::size_t i = from; i < marks_.size(); ++i)
      paintmark(marks_[i], kx, ky, fill);
    painted_ = marks_.size();
    lastcount_ = marks_.empty() ? 0 : marks_.back().count;
  }

  // The next paintpending paints everything again, as for a new device.
  void repaintall() { painted_ = 0; }

  // Replays the drawing at true size: rect(x, y, width, height, c) in twips.
  // A one-twip line covers the twip it stands on.
  template <class Rect> void replay(Rect&& rect) const {
    for (const mark& m : marks_) {
      if (m.x1 == m.x2) {
        rect(m.x1, std::min(m.y1, m.y2), m.count, std::abs(m.y2 - m.y1), m.c);
      } else {
        // Lines of other slopes, one twip square a step.
        const int steps = std::max(std::abs(m.x2 - m.x1), std::abs(m.y2 - m.y1));
        for (int s = 0; s <= steps; ++s)
          rect(m.x1 + (m.x2 - m.x1) * s / steps, m.y1 + (m.y2 - m.y1) * s / steps, 1, 1, m.c);
      }
    }
  }

private:
  static int px(int twips, double k) { return layout::devicepixel(twips, k); }

  template <class Fill> static void paintmark(const mark& m, double kx, double ky, Fill& fill) {
    if (m.x1 == m.x2) {
      fill(px(m.x1, kx), px(m.x1 + m.count - 1, kx), px(std::min(m.y1, m.y2), ky),
           px(std::max(m.y1, m.y2), ky), m.c);
      return;
    }
    const int c0 = px(m.x1, kx), c1 = px(m.x2, kx), r0 = px(m.y1, ky), r1 = px(m.y2, ky);
    const int steps = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
    for (int s = 0; s <= steps; ++s) {
      const int c = steps ? c0 + (c1 - c0) * s / steps : c0;
      const int r = steps ? r0 + (r1 - r0) * s / steps : r0;
      fill(c, c, r, r, m.c);
    }
  }

  std::vector<mark> marks_;
  std::size_t painted_ = 0;
  int lastcount_ = 0; // lines in the last band when it was painted
};
