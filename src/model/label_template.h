#pragma once

#include "model/layout.h"

#include <string>
#include <vector>

// A sheet of self-adhesive labels as its maker gives it, in millimetres:
// the page, one label's size, how many across and down, where the first
// label's top-left corner stands and how far apart the labels are (the
// pitch: from one label's left or top edge to the next one's).
struct label_template {
  std::string name; // as --sheet takes it: "L7160", "5160", or a custom sheet's argument
  std::string page; // "A4", "Letter", or empty for a page of its own size
  double page_width = 0, page_height = 0;
  double label_width = 0, label_height = 0;
  int columns = 0, rows = 0;
  double left = 0, top = 0;
  double pitch_x = 0, pitch_y = 0;
  // A roll of a label printer: one label a page, the page the label's size.
  bool roll = false;

  int labels() const { return columns * rows; }
  bool operator==(const label_template&) const = default;
};

// Why a sheet cannot be laid out.
enum class sheet_problem {
  none,
  not_positive,       // a size, a pitch or a count is zero or less, or a corner negative
  page_too_large,     // a page side past max_page_side
  too_many_labels,    // more than max_labels on one sheet
  pitch_below_width,  // labels across would overlap
  pitch_below_height, // labels down would overlap
  labels_off_right,   // the last column passes the page's right edge
  labels_off_bottom,  // the last row passes the page's bottom edge
};

namespace sheet_bounds {
// Past A0's long side (1189 mm): a sheet, not a roll.
inline constexpr double max_page_side = 1200;
// The densest sheets sold carry a few hundred labels.
inline constexpr int max_labels = 1000;
} // namespace sheet_bounds

// The first reason the sheet cannot be laid out, or none.
sheet_problem check_sheet(const label_template& sheet);

// Every label's rectangle in twips from the page's corner, across the
// first row, then the next: the order a user counts labels in. Each edge
// is rounded to the nearest twip from the millimetres (inch figures are
// exact), and every label has the same size. None when check_sheet
// finds a problem.
std::vector<layout::box> label_boxes(const label_template& sheet);

// The page in twips.
int page_width_twips(const label_template& sheet);
int page_height_twips(const label_template& sheet);
