#pragma once

#include "model/caption.h"
#include "model/dot_grid.h"
#include "model/label_pages.h"

#include <vector>

// A filled rectangle in twips from the page's corner, not rounded: a PDF
// places it in exact millimetres.
struct exact_rect {
  double left, top, width, height;
  bool operator==(const exact_rect&) const = default;
};

// What a printer's test page showed: how far right (x) and down (y) the
// printer puts what it prints, in millimetres. Every page printed on it is
// moved back by as much; a PDF never is.
struct calibration {
  double x_mm = 0, y_mm = 0;
  bool operator==(const calibration&) const = default;
};

namespace calibration_bounds {
// Each way: a printer that shifts more is out of adjustment, and a figure
// past it is more likely a slip of the keyboard.
inline constexpr double most_mm = 20;
} // namespace calibration_bounds

// What a page of labels paints: black bars, then the lines under them.
struct exact_shapes {
  std::vector<exact_rect> bars;
  std::vector<caption> lines; // in whole twips
};
struct dot_shapes {
  std::vector<dot_rect> bars;
  std::vector<caption> lines; // in whole dots
};

// A label's symbol centred in its label: its quiet zones and its bars
// across, its bars and the line under them down. Exact: X as the look
// gives it. Nothing for a blank label.
exact_shapes place_exact(const filled_label& label, const label_look& look);

// The same on a printer's whole dots from the page's corner: the label's
// edges rounded to the nearest dot, every narrow bar and space n dots, every
// wide one 2n, and everything moved by (dx, dy) dots.
dot_shapes place_on_dots(const filled_label& label, const label_look& look, int dpi_x, int dpi_y,
                         int dx = 0, int dy = 0);

// The dots a calibration moves a page by, at a resolution.
int shift_dots(double mm, int dpi);

// A whole page: in a PDF (and its preview), and on the printer the page
// was filled for, its calibration applied. A page filled for a PDF has no
// dots.
exact_shapes page_exact(const label_page& page);
dot_shapes page_on_dots(const label_page& page, const calibration& shift = {});
