/*
 * Builds the JSON for graded symbols by appending to a single string. The put functions write one
 * named field each and leave the comma to name, which looks at the last character written; list
 * items place their own commas. verify_json wraps put_fields in one object, while sheet_json
 * repeats it for each label, and put_fields in turn calls put_scan for each scan.
 */
#include "cli/verify_json.h"

#include "grading/grade_scale.h"

#include <cmath>
#include <string_view>
#include <utility>

// Written by hand into the one string, not through std::to_chars nor
// std::to_string and their temporaries: the Windows exe is held to 500 KB.
namespace {

// Fills the buffer from its end, since the lowest digit comes first: 407 is stored as 7, 0, 4. The
// do loop runs at least once, so 0 gives "0", and 24 places hold the 20 digits of the largest
// 64-bit value.
void append_whole(std::string& out, unsigned long long n) {
  char digits[24];
  char* start = digits + sizeof digits;
  do
    *--start = static_cast<char>('0' + n % 10);
  while ((n /= 10) != 0);
  out.append(start, digits + sizeof digits);
}

void append_whole(std::string& out, long long n) {
  if (n < 0)
    out += '-';
  // Negating in unsigned arithmetic also works for the smallest long long, whose magnitude a long
  // long cannot hold.
  append_whole(out, n < 0 ? 0ULL - static_cast<unsigned long long>(n)
                          : static_cast<unsigned long long>(n));
}

// Rounded half away from zero, as the table's figures are.
void append_number(std::string& out, double value, int decimals) {
  // JSON has no way to write infinity or NaN as a number.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  long long scale = 1;
  for (int i = 0; i < decimals; ++i)
    scale *= 10;
  // 1.25 at one decimal becomes 12.5, then 13, written as 1.3. The sign is taken after rounding,
  // so -0.04 gives 0.0 and not -0.0. The scaled value has to fit a long long.
  const long long scaled = std::llround(value * double(scale));
  if (scaled < 0)
    out += '-';
  const unsigned long long magnitude = scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled)
                                                  : static_cast<unsigned long long>(scaled);
  const auto unit = static_cast<unsigned long long>(scale);
  append_whole(out, magnitude / unit);
  if (decimals > 0) {
    out += '.';
    const std::size_t at = out.size();
    // For 2.05 at two decimals the remainder is 5; adding 100 gives "105", and dropping the 1
    // leaves "05".
    append_whole(out, magnitude % unit + unit);
    out.erase(at, 1); // the 1 of unit, which kept the fraction's zeros
  }
}

// Code 39 carries only printable ASCII; anything else is escaped all the same.
void append_string(std::string& out, const std::u16string& s) {
  out += '"';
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
}

// Opens "name": after a comma unless it opens the object or the list.
void name(std::string& out, const char* field) {
  // out must not be empty here; the callers have written at least an opening brace.
  if (out.back() != '{' && out.back() != '[')
    out += ',';
  out += '"';
  out += field;
  out += "\":";
}

// The value goes in unquoted and unescaped, which suits true and false, and "[" or "{" to open a
// list or object that the caller then closes.
void put(std::string& out, const char* field, std::string_view value) {
  name(out, field);
  out += value;
}

void put_number(std::string& out, const char* field, double value, int decimals) {
  name(out, field);
  append_number(out, value, decimals);
}

void put_whole(std::string& out, const char* field, long long value) {
  name(out, field);
  append_whole(out, value);
}

void put_letter(std::string& out, const char* field, char letter) {
  name(out, field);
  out += '"';
  out += letter;
  out += '"';
}

// null tells a symbol that did not decode from one that decoded to an empty text, written as "".
void put_text(std::string& out, const char* field, bool decoded, const std::u16string& text) {
  name(out, field);
  if (decoded)
    append_string(out, text);
  else
    out += "null";
}

void put_scan(std::string& out, const scan_profile& s) {
  out += '{';
  put_number(out, "rmax", s.rmax, 2);
  put_number(out, "rmin", s.rmin, 2);
  put_number(out, "sc", s.sc, 2);
  put_number(out, "threshold", s.threshold, 2);
  put_number(out, "ecmin", s.ecmin, 2);
  put_number(out, "mod", s.mod, 3);
  put_number(out, "defects", s.defects, 3);
  put_text(out, "decoded", s.reading.decoded, s.reading.data);
  put_number(out, "decodability", s.reading.decoded ? s.reading.decodability : 0, 3);
  // Quiet zones as multiples of the narrow width: 25 over 2.5 gives 10.0. A scan without a narrow
  // width gets 0 instead of a division by zero.
  put(out, "quiet_zones_x", "[");
  append_number(out, s.narrow > 0 ? s.left_quiet / s.narrow : 0, 1);
  out += ',';
  append_number(out, s.narrow > 0 ? s.right_quiet / s.narrow : 0, 1);
  out += ']';
  const scan_grades& g = s.grades;
  put(out, "grades", "{");
  const std::pair<const char*, int> grades[] = {{"rmin", g.rmin},
                                                {"sc", g.sc},
                                                {"ecmin", g.ecmin},
                                                {"mod", g.mod},
                                                {"defects", g.defects},
                                                {"decode", g.decode},
                                                {"decodability", g.decodability},
                                                {"quiet_zones", g.quiet_zones}};
  for (const auto& [field, grade] : grades)
    put_letter(out, field, grade_scale::letter(grade));
  out += '}';
  put_whole(out, "grade", g.scan());
  out += '}';
}

// The bars' rectangle in the image: left, top, right, bottom pixels.
void put_box(std::string& out, const found_symbol& s) {
  const double low = s.low, high = s.high, first = s.first_line, last = s.last_line;
  // Where scan lines are columns, low and high are vertical. With low 10, high 200, first 30 and
  // last 80 the box is 10, 30, 200, 80 for rows and 30, 10, 80, 200 for columns.
  const double corners[] = {s.columns ? first : low, s.columns ? low : first,
                            s.columns ? last : high, s.columns ? high : last};
  put(out, "box_px", "[");
  for (std::size_t k = 0; k < 4; ++k) {
    if (k > 0)
      out += ',';
    append_number(out, corners[k], 0);
  }
  out += ']';
}

// The symbol's fields into an object already opened.
void put_fields(std::string& out, const symbol_grade& g, const grading_options& o) {
  put_number(out, "grade", g.grade, 1);
  put_letter(out, "letter", g.letter);
  name(out, "written");
  out += '"';
  out += written_grade(g);
  out += '"';
  put_text(out, "decoded", g.decoded, g.text(o));
  // Present only when the check character was asked for, so a script must allow for its absence.
  if (o.check_character)
    put(out, "check_ok", g.check_ok ? "true" : "false");
  put_whole(out, "aperture", g.aperture);
  put_number(out, "aperture_mm", g.aperture_mm, 3);
  put_whole(out, "wavelength", grading_wavelength);
  put_whole(out, "degrees", g.where.degrees());
  put_box(out, g.where);
  put_number(out, "x_mm", g.narrow_mm, 4);
  put_number(out, "x_px", g.narrow_px, 2);
  put_number(out, "ratio", g.ratio, 3);
  put_number(out, "gap_x", g.gap, 3);
  put_number(out, "height_mm", g.height_mm, 2);
  // worst is an index from 0 into scans; the output counts from 1.
  put_whole(out, "worst_scan", g.worst + 1);
  put(out, "scans", "[");
  for (const scan_profile& s : g.scans) {
    if (out.back() != '[')
      out += ',';
    put_scan(out, s);
  }
  out += ']';
}

} // namespace

std::string verify_json(const symbol_grade& grade, const grading_options& options) {
  std::string out = "{";
  put_fields(out, grade, options);
  out += "}\n";
  return out;
}

// worst is written as given: a label's number, not a position in the list. The number precedes the
// grade fields in each object.
std::string sheet_json(const std::vector<graded_label>& labels, int worst,
                       const grading_options& options) {
  std::string out = "{";
  put(out, "labels", "[");
  for (const graded_label& label : labels) {
    if (out.back() != '[')
      out += ',';
    out += '{';
    put_whole(out, "label", label.number);
    put_fields(out, label.grade, options);
    out += '}';
  }
  out += ']';
  put_whole(out, "worst", worst);
  out += "}\n";
  return out;
}
