#pragma once

#include "model/label_template.h"

#include <vector>

// Where the labels preview paints a sheet within an area of pixels, the
// same on both programs: as large as fits, centred; each label's
// rectangle; which label a click falls on.
class sheet_picture {
public:
  struct rect {
    double left, top, width, height;
  };

  // The area in pixels (of a widget, a device, a picture at any resolution).
  sheet_picture(const label_template& sheet, const rect& area);

  // Pixels a twip, and the paper's corner in the area; 0 for an area too
  // small to hold it.
  double scale() const { return scale_; }
  double left() const { return left_; }
  double top() const { return top_; }
  // A rectangle in twips on the sheet, in pixels of the area.
  rect place(double left, double top, double width, double height) const;
  // Each label's, in the order of their positions.
  std::vector<rect> labels() const;
  // The label under a point of the area, from 1 across the first row,
  // then the next; 0 off every label.
  int hit(double x, double y) const;

private:
  std::vector<layout::box> boxes_;
  double scale_ = 0, left_ = 0, top_ = 0;
};
