#include "cli/verify_json.h"

#include "grading/grade_scale.h"

#include <charconv>

namespace {

std::string number(double value, int decimals) {
  char text[32];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, end.ptr);
}

// Code 39 carries only printable ASCII; anything else is escaped all the same.
std::string string_of(const std::u16string& s) {
  std::string out = "\"";
  for (const char16_t c : s) {
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c > 0x7e) {
      char hex[8];
      const auto end = std::to_chars(hex, hex + sizeof hex, static_cast<int>(c), 16);
      out += "\\u" + std::string(4 - (end.ptr - hex), '0') + std::string(hex, end.ptr);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string letter(int grade) { return std::string("\"") + grade_scale::letter(grade) + "\""; }

std::string scan_json(const scan_profile& s) {
  const scan_grades& g = s.grades;
  std::string out =
      "{\"rmax\":" + number(s.rmax, 2) + ",\"rmin\":" + number(s.rmin, 2) +
      ",\"sc\":" + number(s.sc, 2) + ",\"threshold\":" + number(s.threshold, 2) +
      ",\"ecmin\":" + number(s.ecmin, 2) + ",\"mod\":" + number(s.mod, 3) +
      ",\"defects\":" + number(s.defects, 3) +
      ",\"decoded\":" + (s.reading.decoded ? string_of(s.reading.data) : "null") +
      ",\"decodability\":" + number(s.reading.decoded ? s.reading.decodability : 0, 3) +
      ",\"quiet_zones_x\":[" + number(s.narrow > 0 ? s.left_quiet / s.narrow : 0, 1) + "," +
      number(s.narrow > 0 ? s.right_quiet / s.narrow : 0, 1) + "]";
  out += ",\"grades\":{\"rmin\":" + letter(g.rmin) + ",\"sc\":" + letter(g.sc) +
         ",\"ecmin\":" + letter(g.ecmin) + ",\"mod\":" + letter(g.mod) +
         ",\"defects\":" + letter(g.defects) + ",\"decode\":" + letter(g.decode) +
         ",\"decodability\":" + letter(g.decodability) +
         ",\"quiet_zones\":" + letter(g.quiet_zones) + "},\"grade\":" + std::to_string(g.scan()) +
         "}";
  return out;
}

// The bars' rectangle in the image: left, top, right, bottom pixels.
std::string box(const found_symbol& s) {
  if (s.columns)
    return "[" + std::to_string(s.first_line) + "," + number(s.low, 0) + "," +
           std::to_string(s.last_line) + "," + number(s.high, 0) + "]";
  return "[" + number(s.low, 0) + "," + std::to_string(s.first_line) + "," + number(s.high, 0) +
         "," + std::to_string(s.last_line) + "]";
}

std::string fields(const symbol_grade& g, const grading_options& o) {
  std::string out = "\"grade\":" + number(g.grade, 1) + ",\"letter\":\"" + g.letter +
                    "\",\"written\":\"" + written_grade(g) +
                    "\",\"decoded\":" + (g.decoded ? string_of(g.text(o)) : "null");
  if (o.check_character)
    out += std::string(",\"check_ok\":") + (g.check_ok ? "true" : "false");
  out += ",\"aperture\":" + std::to_string(g.aperture) +
         ",\"aperture_mm\":" + number(g.aperture_mm, 3) +
         ",\"wavelength\":" + std::to_string(grading_wavelength) +
         ",\"degrees\":" + std::to_string(g.where.degrees()) + ",\"box_px\":" + box(g.where) +
         ",\"x_mm\":" + number(g.narrow_mm, 4) + ",\"x_px\":" + number(g.narrow_px, 2) +
         ",\"ratio\":" + number(g.ratio, 3) + ",\"gap_x\":" + number(g.gap, 3) +
         ",\"height_mm\":" + number(g.height_mm, 2) +
         ",\"worst_scan\":" + std::to_string(g.worst + 1) + ",\"scans\":[";
  for (std::size_t k = 0; k < g.scans.size(); ++k)
    out += (k ? "," : "") + scan_json(g.scans[k]);
  return out + "]";
}

} // namespace

std::string verify_json(const symbol_grade& grade, const grading_options& options) {
  return "{" + fields(grade, options) + "}\n";
}

std::string sheet_json(const std::vector<graded_label>& labels, int worst,
                       const grading_options& options) {
  std::string out = "{\"labels\":[";
  for (std::size_t k = 0; k < labels.size(); ++k)
    out += (k ? ",{\"label\":" : "{\"label\":") + std::to_string(labels[k].number) + "," +
           fields(labels[k].grade, options) + "}";
  return out + "],\"worst\":" + std::to_string(worst) + "}\n";
}
