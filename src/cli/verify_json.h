#pragma once

#include "grading/symbol_grade.h"

#include <string>
#include <vector>

// A graded symbol as one JSON object, for scripts: grade, letter, decoded
// (null when nothing decoded), aperture, scans with their parameters and
// grades, and what was measured beside them, the bars' box in pixels
// (box_px: left, top, right, bottom). Numbers with a point.
std::string verify_json(const symbol_grade& grade, const grading_options& options);

// A scanned sheet: each label's object with its number ("label", 0 outside
// every label), and the worst one's number.
struct graded_label {
  int number = 0;
  symbol_grade grade;
};
std::string sheet_json(const std::vector<graded_label>& labels, int worst,
                       const grading_options& options);
