#pragma once

#include "grading/grey_image.h"
#include "grading/symbol_grade.h"

#include <string>
#include <utility>
#include <vector>

// The worst scan line's reflectance profile as the window pictures it:
// what it plots and marks, in a box the view gives.
struct profile_plot {
  // Reflectance in percent, one a sample, quiet zones included.
  std::vector<double> samples;
  double rmax = 0, rmin = 0, threshold = 0;
  // Sample ranges of the elements that keep the line from an A.
  std::vector<std::pair<double, double>> faulty;
  // The words beside the three lines and under the picture.
  std::u16string rmax_label, rmin_label, threshold_label, caption;

  // A sample's place across a box `width` wide, and a reflectance's down
  // one `height` high (100 % at the top, 0 at the bottom).
  double x_of(double sample, double width) const;
  double y_of(double reflectance, double height) const;
};

// What the window shows of a graded scan: the lines of text and the
// picture, or why there is nothing to show.
struct verify_view {
  // Why there is nothing to show, in a sentence.
  std::u16string problem;
  std::vector<std::u16string> summary;
  // A line a scan, in a fixed-width font.
  std::u16string table;
  profile_plot plot;
};

// The scan's symbol found (the largest, should there be more) and graded;
// image.dpi must be set.
verify_view verify_view_of(const grey_image& image, const grading_options& options,
                           const std::u16string& shown_name);
