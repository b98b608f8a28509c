#include "cli/verify_json.h"

#include "grading/grade_scale.h"

#include <cmath>

namespace {

// Rounded half away from zero, as the table's figures are. Not through
// std::to_chars: its fixed-precision tables alone would add 180 KB to the
// Windows exe.
std::string number(double value, int decimals) {
  if (!std::isfinite(value))
    return "null";
  long long scale = 1;
  for (int i = 0; i < decimals; ++i)
    scale *= 10;
  const long long scaled = std::llround(value * double(scale));
  const unsigned long long magnitude = scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled)
                                                  : static_cast<unsigned long long>(scaled);
  const auto unit = static_cast<unsigned long long>(scale);
  std::string out = scaled < 0 ? "-" : "";
  out += std::to_string(magnitude / unit);
  if (decimals > 0) {
    const std::string fraction = std::to_string(magnitude % unit);
    out += '.';
    out.append(std::size_t(decimals) - fraction.size(), '0');
    out += fraction;
  }
  return out;
}

// Code 39 carries only printable ASCII; anything else is escaped all the same.
std::string string_of(const std::u16string& s) {
  std::string out = "\"";
  for (const char16_t c : s) {
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c > 0x7e) {
      static const char hex[] = "0123456789abcdef";
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(c >> shift) & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

// Appends "name":value, after a comma unless it opens the object.
void put(std::string& out, const char* name, const std::string& value) {
  if (out.back() != '{')
    out += ',';
  out += '"';
  out += name;
  out += "\":";
  out += value;
}

std::string letter(int grade) {
  std::string out = "\"";
  out += grade_scale::letter(grade);
  out += '"';
  return out;
}

std::string scan_json(const scan_profile& s) {
  std::string out = "{";
  put(out, "rmax", number(s.rmax, 2));
  put(out, "rmin", number(s.rmin, 2));
  put(out, "sc", number(s.sc, 2));
  put(out, "threshold", number(s.threshold, 2));
  put(out, "ecmin", number(s.ecmin, 2));
  put(out, "mod", number(s.mod, 3));
  put(out, "defects", number(s.defects, 3));
  put(out, "decoded", s.reading.decoded ? string_of(s.reading.data) : "null");
  put(out, "decodability", number(s.reading.decoded ? s.reading.decodability : 0, 3));
  std::string quiet = "[";
  quiet += number(s.narrow > 0 ? s.left_quiet / s.narrow : 0, 1);
  quiet += ',';
  quiet += number(s.narrow > 0 ? s.right_quiet / s.narrow : 0, 1);
  quiet += ']';
  put(out, "quiet_zones_x", quiet);
  const scan_grades& g = s.grades;
  std::string grades = "{";
  put(grades, "rmin", letter(g.rmin));
  put(grades, "sc", letter(g.sc));
  put(grades, "ecmin", letter(g.ecmin));
  put(grades, "mod", letter(g.mod));
  put(grades, "defects", letter(g.defects));
  put(grades, "decode", letter(g.decode));
  put(grades, "decodability", letter(g.decodability));
  put(grades, "quiet_zones", letter(g.quiet_zones));
  grades += '}';
  put(out, "grades", grades);
  put(out, "grade", std::to_string(g.scan()));
  out += '}';
  return out;
}

// The bars' rectangle in the image: left, top, right, bottom pixels.
std::string box(const found_symbol& s) {
  const std::string low = number(s.low, 0), high = number(s.high, 0);
  const std::string first = std::to_string(s.first_line), last = std::to_string(s.last_line);
  std::string out = "[";
  out += s.columns ? first : low;
  out += ',';
  out += s.columns ? low : first;
  out += ',';
  out += s.columns ? last : high;
  out += ',';
  out += s.columns ? high : last;
  out += ']';
  return out;
}

// The symbol's fields into an object already opened.
void put_fields(std::string& out, const symbol_grade& g, const grading_options& o) {
  put(out, "grade", number(g.grade, 1));
  std::string mean_letter = "\"";
  mean_letter += g.letter;
  mean_letter += '"';
  put(out, "letter", mean_letter);
  std::string written = "\"";
  written += written_grade(g);
  written += '"';
  put(out, "written", written);
  put(out, "decoded", g.decoded ? string_of(g.text(o)) : "null");
  if (o.check_character)
    put(out, "check_ok", g.check_ok ? "true" : "false");
  put(out, "aperture", std::to_string(g.aperture));
  put(out, "aperture_mm", number(g.aperture_mm, 3));
  put(out, "wavelength", std::to_string(grading_wavelength));
  put(out, "degrees", std::to_string(g.where.degrees()));
  put(out, "box_px", box(g.where));
  put(out, "x_mm", number(g.narrow_mm, 4));
  put(out, "x_px", number(g.narrow_px, 2));
  put(out, "ratio", number(g.ratio, 3));
  put(out, "gap_x", number(g.gap, 3));
  put(out, "height_mm", number(g.height_mm, 2));
  put(out, "worst_scan", std::to_string(g.worst + 1));
  std::string scans = "[";
  for (std::size_t k = 0; k < g.scans.size(); ++k) {
    if (k > 0)
      scans += ',';
    scans += scan_json(g.scans[k]);
  }
  scans += ']';
  put(out, "scans", scans);
}

} // namespace

std::string verify_json(const symbol_grade& grade, const grading_options& options) {
  std::string out = "{";
  put_fields(out, grade, options);
  out += "}\n";
  return out;
}

std::string sheet_json(const std::vector<graded_label>& labels, int worst,
                       const grading_options& options) {
  std::string list = "[";
  for (std::size_t k = 0; k < labels.size(); ++k) {
    if (k > 0)
      list += ',';
    std::string one = "{";
    put(one, "label", std::to_string(labels[k].number));
    put_fields(one, labels[k].grade, options);
    one += '}';
    list += one;
  }
  list += ']';
  std::string out = "{";
  put(out, "labels", list);
  put(out, "worst", std::to_string(worst));
  out += "}\n";
  return out;
}
