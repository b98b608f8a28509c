#pragma once

#include "grading/grey_image.h"
#include "grading/scan_profile.h"
#include "grading/symbol_finder.h"

#include <string>
#include <vector>

// How a scan is turned into reflectance.
struct grading_options {
  // The symbol carries the modulo-43 check character: it must match.
  bool check_character = false;
  // A known white as the scan shows it: its grey value and its real
  // reflectance in percent. Without it the format's maximum is 100 %.
  double white_grey = 0, white_reflectance = 100;
};

// A symbol graded the way ISO/IEC 15416 grades a linear symbol: ten scan
// lines across the middle 80 % of its bars.
struct symbol_grade {
  found_symbol where;
  // The synthetic aperture chosen from the measured X: its number in
  // thousandths of an inch, as the grade is written, and its diameter.
  int aperture = 0;
  double aperture_mm = 0;
  std::vector<scan_profile> scans;
  // The mean of the ten scan grades and its letter.
  double grade = 0;
  char letter = 'F';
  // The lowest scan, the one to show.
  int worst = 0;
  bool decoded = false;
  // The characters between start and stop, the check character included.
  std::u16string data;
  // Whether the check character matched; true when none was asked for.
  bool check_ok = true;
  // X in pixels and millimetres, wide over narrow, the mean intercharacter
  // gap in X, the bars' height.
  double narrow_px = 0, narrow_mm = 0, ratio = 0, gap = 0, height_mm = 0;

  // The data without its check character when one was asked for.
  std::u16string text(const grading_options& options) const;
};

// The wavelength a grade is written with, in nanometres.
inline constexpr int grading_wavelength = 660;

// Grades the symbol where the finder saw it. The image's dpi must be set.
symbol_grade grade_symbol(const grey_image& image, const found_symbol& where,
                          const grading_options& options);

// "3.5/10/660": the grade with one decimal, the aperture, the wavelength.
std::string written_grade(const symbol_grade& grade);
