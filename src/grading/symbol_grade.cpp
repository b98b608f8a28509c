/*
 * Grades a found symbol from ten scan lines. The narrow width in millimetres picks the aperture,
 * and each line is averaged through a disc of that size into reflectance, which measure_profile
 * measures and grades. The grades are averaged over all ten lines, the widths only over those that
 * decoded. Samples run in the symbol's reading direction, so the expected bar positions are turned
 * round along with them.
 */
#include "grading/symbol_grade.h"

#include "code39/drawsymbol.h"
#include "grading/grade_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr double mm_per_inch = 25.4;

struct aperture_row {
  // The largest X for this row, itself included. Rows must stay in rising order, as the first that
  // fits is taken.
  double up_to_x_mm;
  int number;
  double diameter_mm;
};

// The aperture for a range of X, as verifiers pick it.
constexpr aperture_row apertures[] = {
    {0.190, 3, 0.075}, {0.330, 5, 0.125}, {0.660, 10, 0.250}, {1e9, 20, 0.500}};

// The pixels a disc of the aperture covers, around its centre.
std::vector<std::pair<int, int>> disc(double diameter_px) {
  // Offsets whose distance is within the radius: a diameter of 2 pixels gives five, one of 3 gives
  // nine, since a corner's 2 is below 1.5 squared.
  std::vector<std::pair<int, int>> out;
  const double r = diameter_px / 2;
  const int reach = static_cast<int>(std::floor(r));
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (dx * dx + dy * dy <= r * r)
        out.emplace_back(dx, dy);
  if (out.empty())
    out.emplace_back(0, 0);
  return out;
}

// Reflectance in percent along one scan line, seen through the aperture,
// from `from` to `to` along the lines, read in the symbol's direction.
std::vector<double> profile_of(const grey_image& image, const found_symbol& where, int across,
                               int from, int to, const std::vector<std::pair<int, int>>& spot,
                               double white, double white_reflectance) {
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(to - from));
  for (int along = from; along < to; ++along) {
    long sum = 0;
    int count = 0;
    for (const auto& [dx, dy] : spot) {
      // dx runs along the scan line and dy across it, whichever way the symbol lies.
      const int x = where.columns ? across + dy : along + dx;
      const int y = where.columns ? along + dx : across + dy;
      // Offsets outside the image count in neither sum nor count, so the border does not darken
      // the mean.
      if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        continue;
      sum += image.at(x, y);
      ++count;
    }
    const double grey = count > 0 ? static_cast<double>(sum) / count : 0;
    // With a white of 200 known to reflect 80 percent, a grey of 100 becomes 40.
    out.push_back(grey / white * white_reflectance);
  }
  if (where.reversed)
    std::reverse(out.begin(), out.end());
  return out;
}

} // namespace

std::u16string symbol_grade::text(const grading_options& options) const {
  // The check character is the last one. The test for empty data keeps size() - 1 from wrapping
  // round.
  if (options.check_character && !data.empty())
    return data.substr(0, data.size() - 1);
  return data;
}

symbol_grade grade_symbol(const grey_image& image, const found_symbol& where,
                          const grading_options& options) {
  symbol_grade g;
  g.where = where;
  // At 508 dpi this is 20, so a narrow of 5 pixels is an X of 0.25 mm, which takes aperture 5 with
  // 2.5 pixels across.
  const double px_per_mm = image.dpi / mm_per_inch;
  const double x_mm = where.narrow / px_per_mm;
  for (const aperture_row& row : apertures)
    if (x_mm <= row.up_to_x_mm) {
      g.aperture = row.number;
      g.aperture_mm = row.diameter_mm;
      break;
    }
  const auto spot = disc(g.aperture_mm * px_per_mm);
  const double white = options.white_grey > 0 ? options.white_grey : image.max;

  // Twelve X beyond each end: room to see a quiet zone of ten.
  const int length = where.columns ? image.height : image.width;
  const double margin = 12 * where.narrow;
  const int from = std::max(0, static_cast<int>(std::floor(where.low - margin)));
  const int to = std::min(length, static_cast<int>(std::ceil(where.high + margin)) + 1);
  // In a reversed profile sample 0 is pixel to - 1, so the high end comes first: with to = 110,
  // low 34 and high 86 become 23 and 75.
  const double first = where.reversed ? to - 1 - where.high : where.low - from;
  const double last = where.reversed ? to - 1 - where.low : where.high - from;

  const int height = where.last_line - where.first_line + 1;
  double narrow = 0, wide = 0, gap = 0, sum = 0;
  // 5 is above every grade, so the first scan is taken as the worst until a lower one comes; of
  // equals the earliest stays.
  int read = 0, lowest = 5;
  for (int k = 0; k < 10; ++k) {
    // From a tenth to nine tenths of the height: for 101 lines, offsets 10 to 90. With fewer than
    // ten lines, some are graded more than once.
    const int across =
        where.first_line + static_cast<int>(std::lround((0.1 + 0.8 * k / 9.0) * (height - 1)));
    scan_profile p = measure_profile(
        profile_of(image, where, across, from, to, spot, white, options.white_reflectance), first,
        last, where.narrow);
    if (p.reading.decoded && options.check_character) {
      const std::u16string& d = p.reading.data;
      // Empty data counts as a mismatch, and testing it first keeps back() off an empty string.
      const bool ok = !d.empty() && code39::check_character(d.substr(0, d.size() - 1)) == d.back();
      if (!ok) {
        g.check_ok = false;
        // A decode of 0 brings the whole scan to 0, as scan() takes the lowest. The data and
        // widths are still used below.
        p.grades.decode = p.grades.decodability = 0;
      }
    }
    if (p.reading.decoded) {
      if (!g.decoded)
        g.data = p.reading.data;
      g.decoded = true;
      narrow += p.reading.narrow;
      wide += p.reading.wide;
      gap += p.reading.gap;
      ++read;
    }
    const int grade = p.grades.scan();
    sum += grade;
    if (grade < lowest) {
      lowest = grade;
      g.worst = k;
    }
    // Moved from here, so p must not be read after this.
    g.scans.push_back(std::move(p));
  }
  g.grade = sum / 10;
  g.letter = grade_scale::letter_of_mean(g.grade);
  g.narrow_px = read > 0 ? narrow / read : where.narrow;
  g.narrow_mm = g.narrow_px / px_per_mm;
  // Both are sums over the same scans, so their quotient is that of the means.
  g.ratio = read > 0 && narrow > 0 ? wide / narrow : 0;
  g.gap = read > 0 && narrow > 0 ? gap / narrow : 0;
  g.height_mm = height / px_per_mm;
  return g;
}

// By hand, not through snprintf: its formatting of doubles would add 25 KB
// to the Windows exe. The grade is a tenth from 0.0 to 4.0 (ten lines'
// whole grades), the aperture two digits (03 to 20), the light 660 nm.
std::string written_grade(const symbol_grade& grade) {
  // The mean is a whole sum over ten, so rounding restores that sum: 3.6 gives 36 and is written
  // "3.6".
  const long tenths = std::lround(grade.grade * 10);
  const int light = grading_wavelength;
  const char text[] = {char('0' + tenths / 10),
                       '.',
                       char('0' + tenths % 10),
                       '/',
                       char('0' + grade.aperture / 10),
                       char('0' + grade.aperture % 10),
                       '/',
                       char('0' + light / 100),
                       char('0' + light / 10 % 10),
                       char('0' + light % 10)};
  // The array has no closing zero, so its length must be passed.
  return std::string(text, sizeof text);
}
