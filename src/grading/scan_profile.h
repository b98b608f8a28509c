#pragma once

#include "grading/code39_reading.h"

#include <vector>

// One element of a scan reflectance profile, quiet zones included: a run
// of samples on one side of the global threshold.
struct profile_element {
  // Where the profile crosses the threshold, in samples.
  double start = 0, end = 0;
  bool bar = false;
  // The darkest sample of a bar, the lightest of a space.
  double extreme = 0;
  // Element reflectance non-uniformity: the deepest valley in a space, the
  // highest peak in a bar, between its neighbours on either side.
  double ern = 0;
  // What keeps the scan from an A: a defect, a weak edge or a short quiet
  // zone.
  bool faulty = false;
};

struct scan_grades {
  int rmin = 0, sc = 0, ecmin = 0, mod = 0, defects = 0, decode = 0, decodability = 0,
      quiet_zones = 0;
  // The lowest of them.
  int scan() const;
};

// The parameters of one scan reflectance profile, reflectance in percent.
struct scan_profile {
  // The samples measured: from the left quiet zone's start to the right
  // one's end.
  int from = 0, to = 0;
  // Their reflectance, for a picture of the profile.
  std::vector<double> samples;
  double rmax = 0, rmin = 0, sc = 0, threshold = 0, ecmin = 0, mod = 0, ern_max = 0, defects = 0;
  // The symbol's elements from the start's first bar to the stop's last,
  // read by the reference decode.
  symbol_reading reading;
  // The narrow width quiet zones are measured against: the one read, or
  // the one expected when the symbol did not decode.
  double narrow = 0;
  double left_quiet = 0, right_quiet = 0;
  std::vector<profile_element> elements;
  // The symbol's first and last bar among the elements; -1 when not found.
  int first_bar = -1, last_bar = -1;
  scan_grades grades;
};

// Measures a profile read from the start to the stop, one sample a pixel.
// first_bar and last_bar: about where the symbol's outer bars begin and
// end, in samples; narrow: the narrow width expected there.
scan_profile measure_profile(const std::vector<double>& reflectance, double first_bar,
                             double last_bar, double narrow);
