#include "model/builtin_templates.h"

#include "model/millimetres.h"

#include <cctype>

namespace {

constexpr double a4_width = 210, a4_height = 297;
constexpr double letter_width = millimetres::of_inches(8.5);
constexpr double letter_height = millimetres::of_inches(11);

label_template a4(const char* name, int columns, int rows, double width, double height, double left,
                  double top, double pitch_x, double pitch_y) {
  return {name,    "A4", a4_width, a4_height, width,   height,
          columns, rows, left,     top,       pitch_x, pitch_y};
}

// Letter stock is given in inches.
label_template letter(const char* name, int columns, int rows, double width, double height,
                      double left, double top, double pitch_x, double pitch_y) {
  using millimetres::of_inches;
  return {
      name,    "Letter", letter_width,    letter_height,  of_inches(width),   of_inches(height),
      columns, rows,     of_inches(left), of_inches(top), of_inches(pitch_x), of_inches(pitch_y)};
}

std::vector<label_template> make_templates() {
  return {
      // Avery's published template figures (label size; top and side
      // margins; horizontal and vertical pitch). Where Debian's glabels-data
      // gives other figures, Avery's are kept.

      // Avery L7160 / J8160, 21 a sheet: 63.5 x 38.1 mm, top 15.15 mm,
      // side 7.21 mm, pitch 66.04 x 38.1 mm. (glabels-data: 63.99 mm wide,
      // first label at 7.48 / 15.49 mm.)
      a4("L7160", 3, 7, 63.5, 38.1, 7.21, 15.15, 66.04, 38.1),
      // Avery L7159 / J8159, 24 a sheet: 63.5 x 33.9 mm, top 12.9 mm, the
      // columns of L7160 (side 7.21 mm, pitch 66.04 mm), pitch down 33.9 mm.
      // (Not in glabels-data.)
      a4("L7159", 3, 8, 63.5, 33.9, 7.21, 12.9, 66.04, 33.9),
      // Avery L7161 / J8161, 18 a sheet: 63.5 x 46.6 mm, top 8.8 mm, side
      // 7.21 mm, pitch 66.04 x 46.6 mm. (glabels-data: 63.57 x 46.78 mm,
      // first label at 7.41 / 8.11 mm, pitch 65.93 x 46.74 mm.)
      a4("L7161", 3, 6, 63.5, 46.6, 7.21, 8.8, 66.04, 46.6),
      // Avery L7163 / J8163, 14 a sheet: 99.1 x 38.1 mm, top 15.15 mm, side
      // 4.65 mm, pitch 101.6 x 38.1 mm. (glabels-data: first label at
      // 3.35 / 15.17 mm, pitch 103.01 mm.)
      a4("L7163", 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6, 38.1),
      // Avery L7651 / J8651, 65 a sheet: 38.1 x 21.2 mm, top 10.7 mm,
      // pitch 40.64 x 21.2 mm (2.54 mm between columns), the columns centred
      // on the page: side 4.67 mm. (glabels-data: top 10.9 mm, side 4.70 mm,
      // pitch 40.60 mm.)
      a4("L7651", 5, 13, 38.1, 21.2, 4.67, 10.7, 40.64, 21.2),
      // Avery L7173 / J8173, 10 a sheet: 99.1 x 57 mm, top 6 mm, side
      // 4.65 mm, pitch 101.6 x 57 mm. (Not in glabels-data.)
      a4("L7173", 2, 5, 99.1, 57, 4.65, 6, 101.6, 57),

      // Avery 5160, 30 a sheet: 2 5/8 x 1 in, top 0.5 in, side 3/16 in,
      // pitch 2.75 x 1 in. (glabels-data: side 0.15625 in, pitch 2.78125 in.)
      letter("5160", 3, 10, 2.625, 1, 0.1875, 0.5, 2.75, 1),
      // Avery 5161, 20 a sheet: 4 x 1 in, top 0.5 in, side 5/32 in, pitch
      // 4 3/16 x 1 in. (glabels-data the same.)
      letter("5161", 2, 10, 4, 1, 0.15625, 0.5, 4.1875, 1),
      // Avery 5163, 10 a sheet: 4 x 2 in, top 0.5 in, side 5/32 in, pitch
      // 4 3/16 x 2 in. (glabels-data: side 0.1625 in, the right margin
      // then 0.15 mm narrower than the left.)
      letter("5163", 2, 5, 4, 2, 0.15625, 0.5, 4.1875, 2),
      // Avery 5167, 80 a sheet: 1 3/4 x 1/2 in, top 0.5 in, side 0.3 in,
      // pitch 2.05 x 0.5 in. (glabels-data: side 0.28125 in, pitch
      // 2.0625 in.)
      letter("5167", 4, 20, 1.75, 0.5, 0.3, 0.5, 2.05, 0.5),

      // Plain A4 paper (ISO 216, 210 x 297 mm) cut evenly, edge to edge.
      a4("A4-2x4", 2, 4, 105, 74.25, 0, 0, 105, 74.25),
      a4("A4-3x8", 3, 8, 70, 37.125, 0, 0, 70, 37.125),
  };
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

} // namespace

const std::vector<label_template>& builtin_templates() {
  static const std::vector<label_template> templates = make_templates();
  return templates;
}

std::optional<label_template> find_template(std::string_view name) {
  for (const label_template& t : builtin_templates())
    if (same_name(t.name, name))
      return t;
  return std::nullopt;
}
