#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// The bars and spaces of a printed symbol along one row of a grey image:
// the widths of the dark and light runs from the first dark pixel to the
// last, and where the first one starts (-1 when the row has no bar).
struct bar_runs {
  int first = -1;
  std::vector<int> widths;
};

inline bar_runs measure_row(const unsigned char* row, int width) {
  bar_runs out;
  int right = -1;
  for (int x = 0; x < width; ++x)
    if (row[x] < 128) {
      if (out.first < 0)
        out.first = x;
      right = x;
    }
  if (out.first < 0)
    return out;
  for (int x = out.first + 1, start = out.first; x <= right + 1; ++x)
    if (x == right + 1 || (row[x] < 128) != (row[start] < 128)) {
      out.widths.push_back(x - start);
      start = x;
    }
  return out;
}

// How the widths fall around a narrow and a wide width (in pixels), within
// a tolerance: every run must be one of the two.
struct width_summary {
  int narrow_min = 1 << 30, narrow_max = 0, wide_min = 1 << 30, wide_max = 0;
  bool all_fit = true;
};

inline width_summary classify(const std::vector<int>& widths, double narrow, double tolerance) {
  width_summary s;
  for (int w : widths) {
    if (std::abs(w - narrow) <= tolerance) {
      s.narrow_min = std::min(s.narrow_min, w);
      s.narrow_max = std::max(s.narrow_max, w);
    } else if (std::abs(w - 2 * narrow) <= tolerance) {
      s.wide_min = std::min(s.wide_min, w);
      s.wide_max = std::max(s.wide_max, w);
    } else {
      s.all_fit = false;
    }
  }
  return s;
}

// Whether the runs of a row (from its first bar) are a symbol's elements on
// whole dots: bars, at the even places, n - k or wide - k; spaces n + k or
// wide + k. How many wide bars and spaces there were goes to wide_count.
inline bool elements_fit(const std::vector<int>& widths, int n, int wide, int k,
                         int* wide_count = nullptr) {
  int wides = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const int d = i % 2 == 0 ? -k : k;
    if (widths[i] == wide + d)
      ++wides;
    else if (widths[i] != n + d)
      return false;
  }
  if (wide_count)
    *wide_count = wides;
  return true;
}
