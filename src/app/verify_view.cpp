/*
 * Finds the symbols in a scan, grades the largest and prepares the summary, the table and the plot
 * of its worst scan line. With no symbol found, the view carries the problem alone. The plot keeps
 * its values in samples and percent; x_of and y_of convert them when it is drawn at a given size.
 */
#include "app/verify_view.h"

#include "app/verify_step.h"
#include "grading/symbol_finder.h"
#include "messages/label_messages.h"
#include "messages/verify_messages.h"

#include <algorithm>

// Divides by the last index, so the last sample lands on the right edge: of 101 samples, number 50
// falls at 100 in a width of 200. The fallback of 1 avoids dividing by zero.
double profile_plot::x_of(double sample, double width) const {
  const double last = samples.size() > 1 ? static_cast<double>(samples.size() - 1) : 1;
  return sample / last * width;
}

// Pixels grow downwards, so 100 % is at the top: 25 % in a height of 200 gives 150.
double profile_plot::y_of(double reflectance, double height) const {
  return (1 - std::clamp(reflectance, 0.0, 100.0) / 100) * height;
}

verify_view verify_view_of(const grey_image& image, const grading_options& options,
                           const std::u16string& shown_name) {
  verify_view view;
  const std::vector<found_symbol> found = find_symbols(image);
  if (found.empty()) {
    view.problem = as_sentence(messages::no_symbol_found(shown_name));
    return view;
  }
  // Compares areas, extent times lines; on a tie the first found wins. The early return above
  // ensures there is an element to dereference.
  const auto largest = std::max_element(found.begin(), found.end(), [](auto& a, auto& b) {
    return (a.high - a.low) * (a.last_line - a.first_line) <
           (b.high - b.low) * (b.last_line - b.first_line);
  });
  const symbol_grade g = grade_symbol(image, *largest, options);
  view.summary = messages::grade_summary(g, options);
  if (found.size() > 1)
    view.summary.push_back(messages::several_symbols(found.size()));
  view.table = messages::scan_table(g);
  // worst is an index from 0; the caption adds 1 to it for the reader.
  const scan_profile& worst = g.scans[static_cast<std::size_t>(g.worst)];
  profile_plot& plot = view.plot;
  plot.samples = worst.samples;
  plot.rmax = worst.rmax;
  plot.rmin = worst.rmin;
  plot.threshold = worst.threshold;
  // Element positions are shifted by the scan's start to match sample indexes: from 40, an element
  // at 50 to 55 becomes 10 to 15. One that begins before the scan is cut at 0.
  for (const profile_element& e : worst.elements)
    if (e.faulty)
      plot.faulty.emplace_back(std::max(0.0, e.start - worst.from), e.end - worst.from);
  plot.rmax_label = u"Rmax " + messages::fixed(worst.rmax, 1) + u" %";
  plot.rmin_label = u"Rmin " + messages::fixed(worst.rmin, 1) + u" %";
  plot.threshold_label = u"Soglia " + messages::fixed(worst.threshold, 1) + u" %";
  // Comes after the loop because it reports the number of faulty elements collected there.
  plot.caption = messages::worst_line_caption(g.worst + 1, worst.grades.scan(), plot.faulty.size());
  return view;
}
