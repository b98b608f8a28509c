#pragma once

#include "model/caption.h"
#include "model/dot_grid.h"
#include "model/label_placement.h"
#include "model/label_template.h"
#include "model/printed_page.h"

#include <vector>

// "Pagina di prova": printed on plain paper and laid over a sheet of
// labels against the light, or printed on the sheet itself, it shows how
// far the printer shifts what it prints. Each label's outline (centred on
// the label's edge), a cross at each label's centre, and two millimetre
// scales measured from the page's edges, in the margins: along the first
// row's top edge (ticks up) and along the first column's left edge (ticks
// left), a tick every millimetre, longer every 5 and 10, numbered every 10.
struct test_page {
  std::vector<twips_rect> lines; // black, in twips from the page's corner
  std::vector<caption> numbers;  // the scales' numbers, in twips
};

namespace test_page_layout {
inline constexpr int line = 10;           // twips, 0.18 mm: 2 dots at 300 dpi
inline constexpr double cross_arm_mm = 5; // at most a quarter of the label's shorter side
inline constexpr double tick_mm = 1.5;
inline constexpr double tick_5_mm = 2.5;
inline constexpr double tick_10_mm = 4;
inline constexpr int number_size = 120; // 6 points
} // namespace test_page_layout

test_page test_page_of(const label_template& sheet);

// The page on a printer's dots, moved back by its calibration: every line
// at least one dot thick.
struct test_page_dots {
  std::vector<dot_rect> lines;
  std::vector<caption> numbers;
};
test_page_dots test_page_on_dots(const test_page& page, int dpi_x, int dpi_y,
                                 const calibration& shift = {});
