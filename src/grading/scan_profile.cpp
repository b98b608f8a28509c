#include "grading/scan_profile.h"

#include "grading/grade_scale.h"

#include <algorithm>
#include <cmath>

int scan_grades::scan() const {
  return std::min({rmin, sc, ecmin, mod, defects, decode, decodability, quiet_zones});
}

namespace {

// Where the profile crosses the threshold between two samples.
double crossing(const std::vector<double>& r, int left, double threshold) {
  const double step = r[left + 1] - r[left];
  return step == 0 ? left + 0.5 : left + (threshold - r[left]) / step;
}

// The runs of samples on either side of the threshold in [from, to), with
// their extremes and non-uniformity.
std::vector<profile_element> elements_of(const std::vector<double>& r, int from, int to,
                                         double threshold) {
  std::vector<profile_element> out;
  int run = from;
  while (run < to) {
    const bool bar = r[run] < threshold;
    int last = run;
    while (last + 1 < to && (r[last + 1] < threshold) == bar)
      ++last;
    profile_element e;
    e.bar = bar;
    // At the ends, the outer edge of the end sample's pixel.
    e.start = run == from ? from - 0.5 : crossing(r, run - 1, threshold);
    e.end = last + 1 == to ? last + 0.5 : crossing(r, last, threshold);
    // A valley in a space lies below the lightest sample on each side of
    // it; a peak in a bar above the darkest on each side.
    const int n = last - run + 1;
    std::vector<double> before(n), after(n);
    for (int k = 0; k < n; ++k) {
      const double v = bar ? -r[run + k] : r[run + k];
      before[k] = k == 0 ? v : std::max(before[k - 1], v);
    }
    for (int k = n - 1; k >= 0; --k) {
      const double v = bar ? -r[run + k] : r[run + k];
      after[k] = k == n - 1 ? v : std::max(after[k + 1], v);
    }
    for (int k = 0; k < n; ++k) {
      const double v = bar ? -r[run + k] : r[run + k];
      e.ern = std::max(e.ern, std::min(before[k], after[k]) - v);
    }
    e.extreme = bar ? -before[n - 1] : before[n - 1];
    out.push_back(e);
    run = last + 1;
  }
  return out;
}

void reflectance_range(const std::vector<double>& r, scan_profile& p) {
  const auto [low, high] = std::minmax_element(r.begin() + p.from, r.begin() + p.to);
  p.rmin = *low;
  p.rmax = *high;
  p.sc = p.rmax - p.rmin;
  p.threshold = p.rmin + p.sc / 2;
}

} // namespace

scan_profile measure_profile(const std::vector<double>& r, double first_bar, double last_bar,
                             double narrow) {
  scan_profile p;
  p.to = static_cast<int>(r.size());
  p.narrow = narrow;
  if (r.size() < 2)
    return p;
  double left_edge = 0, right_edge = 0;
  // Twice: the second time only from quiet zone to quiet zone, so that
  // what lies beyond them sets neither Rmin nor the threshold.
  for (int pass = 0; pass < 2; ++pass) {
    reflectance_range(r, p);
    p.elements = elements_of(r, p.from, p.to, p.threshold);
    p.first_bar = p.last_bar = -1;
    for (int k = 0; k < static_cast<int>(p.elements.size()); ++k) {
      const profile_element& e = p.elements[k];
      if (!e.bar)
        continue;
      if (p.first_bar < 0 && e.end > first_bar - narrow / 2)
        p.first_bar = k;
      if (e.start < last_bar + narrow / 2)
        p.last_bar = k;
    }
    if (p.first_bar < 0 || p.last_bar <= p.first_bar)
      break;
    if (pass == 0) {
      const int before = p.first_bar - 1, after = p.last_bar + 1;
      // The quiet zones reach from these edges, found before the range
      // shrinks to them.
      left_edge = before >= 0 ? p.elements[before].start : p.elements[p.first_bar].start;
      right_edge = after < static_cast<int>(p.elements.size()) ? p.elements[after].end
                                                               : p.elements[p.last_bar].end;
      const int from = before >= 0 ? static_cast<int>(std::ceil(p.elements[before].start)) : p.from;
      const int to = after < static_cast<int>(p.elements.size())
                         ? static_cast<int>(std::floor(p.elements[after].end)) + 1
                         : p.to;
      p.from = std::max(p.from, from);
      p.to = std::min(p.to, to);
    }
  }

  const bool found = p.first_bar >= 0 && p.last_bar > p.first_bar;
  if (found) {
    std::vector<double> widths;
    for (int k = p.first_bar; k <= p.last_bar; ++k)
      widths.push_back(p.elements[k].end - p.elements[k].start);
    p.reading = read_symbol(widths);
    if (p.reading.decoded)
      p.narrow = p.reading.narrow;
    p.left_quiet = p.elements[p.first_bar].start - left_edge;
    p.right_quiet = right_edge - p.elements[p.last_bar].end;
  }

  p.ecmin = p.sc;
  for (std::size_t k = 0; k + 1 < p.elements.size(); ++k)
    p.ecmin = std::min(p.ecmin, std::abs(p.elements[k].extreme - p.elements[k + 1].extreme));
  p.mod = p.sc > 0 ? p.ecmin / p.sc : 0;
  for (const profile_element& e : p.elements)
    p.ern_max = std::max(p.ern_max, e.ern);
  p.defects = p.sc > 0 ? p.ern_max / p.sc : 1;

  for (std::size_t k = 0; k < p.elements.size(); ++k) {
    profile_element& e = p.elements[k];
    // Narrower than half a narrow element: a spot or a void, no element
    // the symbol has.
    e.faulty = p.sc <= 0 || e.ern / p.sc > 0.15 || e.end - e.start < p.narrow / 2;
    for (const std::size_t n : {k - 1, k + 1}) {
      if (n >= p.elements.size())
        continue;
      const double edge = std::abs(e.extreme - p.elements[n].extreme);
      if (edge < 15 || edge < 0.70 * p.sc)
        e.faulty = true;
    }
  }
  const bool quiet = found && p.left_quiet >= 10 * p.narrow && p.right_quiet >= 10 * p.narrow;
  if (found && !quiet) {
    if (p.left_quiet < 10 * p.narrow)
      p.elements[p.first_bar - (p.first_bar > 0 ? 1 : 0)].faulty = true;
    if (p.right_quiet < 10 * p.narrow)
      p.elements[p.last_bar + (p.last_bar + 1 < static_cast<int>(p.elements.size()) ? 1 : 0)]
          .faulty = true;
  }

  p.samples.assign(r.begin() + p.from, r.begin() + p.to);
  scan_grades& g = p.grades;
  g.rmin = grade_scale::minimum_reflectance(p.rmin, p.rmax);
  g.sc = grade_scale::symbol_contrast(p.sc);
  g.ecmin = grade_scale::minimum_edge_contrast(p.ecmin);
  g.mod = grade_scale::modulation(p.mod);
  g.defects = grade_scale::defects(p.defects);
  g.decode = p.reading.decoded ? 4 : 0;
  g.decodability = p.reading.decoded ? grade_scale::decodability(p.reading.decodability) : 0;
  g.quiet_zones = quiet ? 4 : 0;
  return p;
}
