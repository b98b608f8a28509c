/*
 * Searches a scan for Code 39 symbols by reading each row, then each column, as a line of dark and
 * light runs. The runs are searched in both directions for a start, characters and a stop, and
 * each candidate must then decode as a whole. Reads that agree in data, direction and extent on
 * nearby lines are joined into one symbol, and those with fewer than five reads are dropped. What
 * remains is put in order of the first line.
 */
#include "grading/symbol_finder.h"

#include "grading/code39_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int found_symbol::degrees() const {
  if (columns)
    return reversed ? 270 : 90;
  return reversed ? 180 : 0;
}

namespace {

constexpr int start_stop = 43;

// A symbol read on one line: its extent and what it carries.
struct line_read {
  double low, high, narrow;
  bool reversed;
  std::u16string data;
};

// The runs of one line cut at the middle of its darkest and lightest pixel:
// their widths, the first one dark or light as first_dark says.
struct line_runs {
  std::vector<double> widths;
  std::vector<int> starts;
  bool first_dark = false;
};

line_runs runs_of(const std::vector<std::uint16_t>& line, int least_contrast) {
  line_runs out;
  const auto [low, high] = std::minmax_element(line.begin(), line.end());
  // Too little contrast gives no runs, which reads_of takes as nothing found.
  if (*high - *low < least_contrast)
    return out;
  const int middle = (*high + *low) / 2;
  out.first_dark = line[0] < middle;
  bool dark = out.first_dark;
  int start = 0;
  // Goes one past the last pixel to close the final run; the size test in the condition comes
  // first so that line[k] is not read there.
  for (int k = 1; k <= static_cast<int>(line.size()); ++k) {
    if (k == static_cast<int>(line.size()) || (line[k] < middle) != dark) {
      out.starts.push_back(start);
      out.widths.push_back(k - start);
      start = k;
      dark = !dark;
    }
  }
  return out;
}

// Symbols that read from left to right in the runs: a start character,
// characters each after a gap no wider than a wide element, a stop.
void read_runs(const std::vector<double>& widths, std::size_t first_bar,
               std::vector<std::pair<std::size_t, std::size_t>>& found) {
  // A character is nine runs and a gap follows it, so k + 18 is the last bar of the shortest
  // match, a start followed at once by a stop. Steps of 2 stay on dark runs.
  for (std::size_t k = first_bar; k + 18 < widths.size(); k += 2) {
    const character_reading start = read_character(&widths[k]);
    if (start.value != start_stop)
      continue;
    // The width of a character, six narrow and three wide elements: with 2 and 5 pixels it is 27.
    const double size = start.narrow * 6 + start.wide * 3;
    std::size_t next = k + 10;
    bool stop = false;
    while (next + 8 < widths.size()) {
      const double gap = widths[next - 1];
      // For a narrow of 2 and a wide of 5, gaps up to 9.5 pixels pass.
      if (gap > 1.5 * start.wide + start.narrow)
        break;
      const character_reading one = read_character(&widths[next]);
      const double this_size = one.narrow * 6 + one.wide * 3;
      // For a start of 27 pixels, characters from 20.25 to 33.75 pass. Any other ends this
      // candidate, and the search goes on from the next dark run after its start.
      if (one.value < 0 || std::abs(this_size - size) > 0.25 * size)
        break;
      next += 10;
      if (one.value == start_stop) {
        stop = true;
        break;
      }
    }
    if (stop) {
      found.emplace_back(k, next - 2);
      // next is already past the stop, so next - 2 is the stop's last bar. The loop's own step
      // then goes to the bar after the gap, and matches do not overlap.
      k = next - 2;
    }
  }
}

std::vector<line_read> reads_of(const std::vector<std::uint16_t>& line, int least_contrast) {
  std::vector<line_read> out;
  line_runs runs = runs_of(line, least_contrast);
  if (runs.widths.size() < 19)
    return out;
  for (const bool reversed : {false, true}) {
    std::vector<double> widths = runs.widths;
    std::vector<int> starts = runs.starts;
    bool first_dark = runs.first_dark;
    if (reversed) {
      std::reverse(widths.begin(), widths.end());
      const int length = static_cast<int>(line.size());
      // Positions are mirrored: in a line of 100, a run of 3 pixels from 10 starts at 100 - 13 =
      // 87 seen from the other end.
      for (std::size_t k = 0; k < starts.size(); ++k)
        starts[k] = length - (runs.starts[starts.size() - 1 - k] +
                              static_cast<int>(runs.widths[starts.size() - 1 - k]));
      // Colours alternate, so the last run has the first one's colour only when the number of runs
      // is odd.
      first_dark = ((runs.widths.size() % 2 == 1) == runs.first_dark);
    }
    std::vector<std::pair<std::size_t, std::size_t>> found;
    read_runs(widths, first_dark ? 0 : 1, found);
    for (const auto& [first, last] : found) {
      std::vector<double> own(widths.begin() + static_cast<long>(first),
                              widths.begin() + static_cast<long>(last) + 1);
      const symbol_reading reading = read_symbol(own);
      if (!reading.decoded)
        continue;
      line_read r;
      r.reversed = reversed;
      r.narrow = reading.narrow;
      r.data = reading.data;
      const double a = starts[first];
      const double b = starts[last] + widths[last];
      const double length = static_cast<double>(line.size());
      // Mirrored back to image coordinates: on a line of 100, a reversed read from 10 to 60 has
      // low 40 and high 90.
      r.low = reversed ? length - b : a;
      r.high = reversed ? length - a : b;
      out.push_back(r);
    }
  }
  return out;
}

// A symbol gathered over several lines. The sums let its low, high and narrow be the means of the
// reads so far.
struct symbol_lines {
  found_symbol symbol;
  double low_sum = 0, high_sum = 0, narrow_sum = 0;
  int reads = 0;
};

void find_along(const grey_image& image, bool columns, std::vector<found_symbol>& out) {
  const int lines = columns ? image.width : image.height;
  const int length = columns ? image.height : image.width;
  // A spot across a few lines breaks none of it: half a millimetre.
  const int most_missed = std::max(4, static_cast<int>(image.dpi / 50));
  // A maximum of 255 asks for 25 grey steps. The floor of 1 still turns away a line of a single
  // grey when the maximum is below 10.
  const int least_contrast = std::max(1, image.max / 10);
  std::vector<symbol_lines> open, closed;
  std::vector<std::uint16_t> line(static_cast<std::size_t>(length));
  for (int at = 0; at < lines; ++at) {
    for (int k = 0; k < length; ++k)
      line[static_cast<std::size_t>(k)] = columns ? image.at(at, k) : image.at(k, at);
    for (const line_read& r : reads_of(line, least_contrast)) {
      // Compared with the running means, so the ends may drift a little from line to line: with a
      // narrow of 2 they must lie less than 6 pixels off.
      auto same = std::find_if(open.begin(), open.end(), [&](const symbol_lines& s) {
        const double tolerance = 3 * s.symbol.narrow;
        return s.symbol.data == r.data && s.symbol.reversed == r.reversed &&
               std::abs(s.symbol.low - r.low) < tolerance &&
               std::abs(s.symbol.high - r.high) < tolerance;
      });
      if (same == open.end()) {
        symbol_lines s;
        s.symbol.columns = columns;
        s.symbol.reversed = r.reversed;
        s.symbol.data = r.data;
        s.symbol.first_line = at;
        open.push_back(s);
        // push_back may have moved the elements, so the iterator is taken anew.
        same = open.end() - 1;
      }
      same->symbol.last_line = at;
      same->low_sum += r.low;
      same->high_sum += r.high;
      same->narrow_sum += r.narrow;
      ++same->reads;
      same->symbol.low = same->low_sum / same->reads;
      same->symbol.high = same->high_sum / same->reads;
      same->symbol.narrow = same->narrow_sum / same->reads;
    }
    for (auto s = open.begin(); s != open.end();) {
      // Tested after this line's reads are joined: 12 lines in a row may fail at 600 dpi, 4 when
      // the dpi is 0. The last line closes all that are left.
      if (at - s->symbol.last_line > most_missed || at + 1 == lines) {
        closed.push_back(*s);
        s = open.erase(s);
      } else {
        ++s;
      }
    }
  }
  for (const symbol_lines& s : closed)
    if (s.reads >= 5)
      out.push_back(s.symbol);
}

} // namespace

std::vector<found_symbol> find_symbols(const grey_image& image) {
  std::vector<found_symbol> out;
  if (image.width <= 0 || image.height <= 0)
    return out;
  // Rows go first, so they win ties. The sort compares a row's number with a column's as plain
  // numbers.
  find_along(image, false, out);
  find_along(image, true, out);
  // In order of their lines, ties as found: an insertion each, not
  // std::stable_sort, whose buffered merges are kilobytes of the Windows exe
  // for the few symbols a scan holds.
  const auto before = [](const found_symbol& a, const found_symbol& b) {
    return a.first_line < b.first_line;
  };
  for (auto it = out.begin(); it != out.end(); ++it)
    std::rotate(std::upper_bound(out.begin(), it, *it, before), it, it + 1);
  return out;
}
