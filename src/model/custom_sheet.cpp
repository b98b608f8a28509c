/*
 * Reads a sheet or roll typed as one argument into a label_template. The text is cut at colons,
 * then at plus signs and an "x", and each figure must be used up whole by number or count; the
 * first part that fails ends the reading with its custom_part. A filled template then goes through
 * check_sheet, which decides whether the caller gets a sheet or a problem. The printer_roll
 * functions build a roll the same way from sizes in millimetres or from a queue's media.
 */
#include "model/custom_sheet.h"

#include "model/label_media.h"
#include "model/millimetres.h"

#include <array>
#include <vector>

namespace {

struct named_page {
  const char* name;
  double width, height;
};

constexpr std::array<named_page, 5> pages{{
    {"A3", 297, 420},
    {"A4", 210, 297},
    {"A5", 148, 210},
    {"Letter", millimetres::of_inches(8.5), millimetres::of_inches(11)},
    {"Legal", millimetres::of_inches(8.5), millimetres::of_inches(14)},
}};

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// The length is tested before typed[i] is read, so a short text is never indexed past its end. The
// last comparison refuses a longer one, such as "A44" against "A4".
bool same_name(std::u16string_view typed, const char* name) {
  std::size_t i = 0;
  for (; name[i]; ++i)
    if (i >= typed.size() || lower(typed[i]) != lower(char16_t(name[i])))
      return false;
  return i == typed.size();
}

// Empty parts are kept: "a::b" gives three, and an empty text gives one empty part. The parts are
// views into the caller's text, which must outlive them.
std::vector<std::u16string_view> split(std::u16string_view s, char16_t at) {
  std::vector<std::u16string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t end = s.find(at, from);
    parts.push_back(s.substr(from, end == s.npos ? s.npos : end - from));
    if (end == s.npos)
      return parts;
    from = end + 1;
  }
}

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Digits, then a point or comma and digits: 63.5, 7,21, 105. Seven digits
// each side are more than any sheet needs.
std::optional<double> number(std::u16string_view s) {
  std::size_t i = 0;
  double whole = 0;
  for (; i < s.size() && is_digit(s[i]); ++i)
    whole = whole * 10 + (s[i] - u'0');
  // A figure must start with a digit, so ".5" is refused.
  if (i == 0 || i > 7)
    return std::nullopt;
  if (i == s.size())
    return whole;
  if (s[i] != u'.' && s[i] != u',')
    return std::nullopt;
  double fraction = 0, unit = 1;
  // For "7,21" the whole is 7 and the fraction grows as 0.2, then 0.01, giving 7.21.
  const std::size_t point = i++;
  for (; i < s.size() && is_digit(s[i]); ++i) {
    unit /= 10;
    fraction += (s[i] - u'0') * unit;
  }
  // Refuses anything left after the digits, a point with no digit after it ("63.") and more than
  // seven decimals.
  if (i != s.size() || i == point + 1 || i - point - 1 > 7)
    return std::nullopt;
  return whole + fraction;
}

std::optional<int> count(std::u16string_view s) {
  // Four digits at most keep n within 9999, so it cannot overflow. Zero is still accepted here.
  if (s.empty() || s.size() > 4)
    return std::nullopt;
  int n = 0;
  for (char16_t c : s) {
    if (!is_digit(c))
      return std::nullopt;
    n = n * 10 + (c - u'0');
  }
  return n;
}

// Two figures joined by "x" (or "×").
template <class T, class Read>
std::optional<std::array<T, 2>> pair_of(std::u16string_view s, Read read) {
  std::size_t at = s.npos;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == u'x' || s[i] == u'X' || s[i] == u'\u00D7') {
      // A second separator, as in "3x7x2", makes the pair ambiguous and refuses it.
      if (at != s.npos)
        return std::nullopt;
      at = i;
    }
  if (at == s.npos)
    return std::nullopt;
  const auto a = read(s.substr(0, at)), b = read(s.substr(at + 1));
  if (!a || !b)
    return std::nullopt;
  return std::array<T, 2>{*a, *b};
}

std::optional<std::array<double, 2>> size_of(std::u16string_view s) {
  return pair_of<double>(s, number);
}

// The cast to char loses nothing only because the argument has been read in full before this is
// called: names, digits and separators are ASCII, and "×" is the one exception, replaced here.
std::string ascii_name(std::u16string_view s) {
  std::string out;
  for (char16_t c : s)
    out += c == u'\u00D7' ? 'x' : char(c);
  return out;
}

// The sheet when it can be laid out, or why not.
custom_sheet checked(const label_template& t) {
  custom_sheet out;
  out.problem = check_sheet(t);
  if (out.problem == sheet_problem::none)
    out.sheet = t;
  return out;
}

// A roll's one label a page of its size.
void sized(label_template& roll, double width, double height) {
  // With the pitch equal to the label and the label equal to the page, the one label fills its
  // page.
  roll.page_width = roll.label_width = roll.pitch_x = width;
  roll.page_height = roll.label_height = roll.pitch_y = height;
}

custom_sheet bad(custom_part part) {
  custom_sheet out;
  out.bad_part = part;
  return out;
}

} // namespace

bool is_printer_roll(std::u16string_view argument) { return same_name(argument, "rotolo"); }

// Sets no size; a roll needs one from sized before it goes through checked.
label_template printer_roll() {
  label_template t;
  t.name = "rotolo";
  t.columns = t.rows = 1;
  t.roll = true;
  return t;
}

std::optional<label_template> printer_roll(double width_mm, double height_mm) {
  label_template t = printer_roll();
  sized(t, width_mm, height_mm);
  return checked(t).sheet;
}

std::optional<label_template> printer_roll_on(const printer_media& media) {
  if (!media.known())
    return std::nullopt;
  return printer_roll(millimetres::of_twips(media.width), millimetres::of_twips(media.height));
}

custom_sheet parse_custom_sheet(std::u16string_view argument) {
  const std::vector<std::u16string_view> parts = split(argument, u':');
  label_template t;
  if (!parts.empty() && same_name(parts[0], "rotolo")) {
    // "rotolo" with no size fails here as custom_part::roll, so a caller that accepts the bare
    // word has to ask is_printer_roll first.
    const auto size = parts.size() == 2 ? size_of(parts[1]) : std::nullopt;
    if (!size)
      return bad(custom_part::roll);
    t = printer_roll();
    sized(t, (*size)[0], (*size)[1]);
    t.name = ascii_name(argument);
    return checked(t);
  }
  if (parts.size() != 3 && parts.size() != 4)
    return bad(custom_part::form);

  bool named = false;
  for (const named_page& p : pages)
    if (same_name(parts[0], p.name)) {
      // t.page is set only for a page given by name; one typed as WIDTHxHEIGHT leaves it as it
      // was.
      t.page = p.name;
      t.page_width = p.width;
      t.page_height = p.height;
      named = true;
    }
  if (!named) {
    const auto page = size_of(parts[0]);
    if (!page)
      return bad(custom_part::page);
    t.page_width = (*page)[0];
    t.page_height = (*page)[1];
  }

  const auto grid = pair_of<int>(parts[1], count);
  if (!grid)
    return bad(custom_part::grid);
  t.columns = (*grid)[0];
  t.rows = (*grid)[1];

  // WIDTHxHEIGHT+LEFT+TOP
  const std::vector<std::u16string_view> label = split(parts[2], u'+');
  if (label.size() != 3)
    return bad(custom_part::label);
  const auto size = size_of(label[0]);
  const auto left = number(label[1]), top = number(label[2]);
  if (!size || !left || !top)
    return bad(custom_part::label);
  t.label_width = (*size)[0];
  t.label_height = (*size)[1];
  t.left = *left;
  t.top = *top;

  // Labels that touch are the default, overwritten below when a fourth part gives the pitch.
  t.pitch_x = t.label_width;
  t.pitch_y = t.label_height;
  if (parts.size() == 4) {
    const auto pitch = size_of(parts[3]);
    if (!pitch)
      return bad(custom_part::pitch);
    t.pitch_x = (*pitch)[0];
    t.pitch_y = (*pitch)[1];
  }

  t.name = ascii_name(argument);
  return checked(t);
}
