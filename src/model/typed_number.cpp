/*
 * Reads a typed figure in one pass over its characters, with one template for both widths of text.
 * A sign is taken off first, then digits are gathered and counted; a figure that breaks the form
 * gives nothing rather than the part read so far.
 */
#include "model/typed_number.h"

namespace {

template <class Char> bool is_digit(Char c) { return c >= Char('0') && c <= Char('9'); }

template <class Char>
std::optional<double> millimetres(std::basic_string_view<Char> s, bool negative) {
  bool minus = false;
  // When negative is false the "-" stays in place, and the digit count of 0 below refuses it.
  if (negative && !s.empty() && s.front() == Char('-')) {
    minus = true;
    s.remove_prefix(1);
  }
  std::size_t i = 0;
  double whole = 0;
  for (; i < s.size() && is_digit(s[i]); ++i)
    whole = whole * 10 + double(s[i] - Char('0'));
  // i is now the count of whole digits, so ".5" is refused here.
  if (i == 0 || i > 7)
    return std::nullopt;
  double fraction = 0;
  if (i < s.size()) {
    if (s[i] != Char('.') && s[i] != Char(','))
      return std::nullopt;
    const std::size_t point = i++;
    double unit = 1;
    for (; i < s.size() && is_digit(s[i]); ++i) {
      unit /= 10;
      fraction += double(s[i] - Char('0')) * unit;
    }
    // Refuses trailing characters, a bare point as in "12." and an eighth decimal. For "0,33"
    // point is 1 and i ends at 4, which makes two decimals.
    if (i != s.size() || i == point + 1 || i - point - 1 > 7)
      return std::nullopt;
  }
  const double v = whole + fraction;
  return minus ? -v : v;
}

template <class Char> std::optional<long long> integer(std::basic_string_view<Char> s) {
  bool minus = false;
  if (!s.empty() && s.front() == Char('-')) {
    minus = true;
    s.remove_prefix(1);
  }
  // Counted after the sign is gone, so "-" alone is refused; 18 digits stay below the limit of
  // long long, about 9.2e18.
  if (s.empty() || s.size() > 18)
    return std::nullopt;
  long long v = 0;
  for (Char c : s) {
    if (!is_digit(c))
      return std::nullopt;
    v = v * 10 + (long long)(c - Char('0'));
  }
  return minus ? -v : v;
}

} // namespace

std::optional<double> typed_millimetres(std::u16string_view s, bool negative) {
  return millimetres(s, negative);
}
std::optional<double> typed_millimetres(std::string_view s, bool negative) {
  return millimetres(s, negative);
}
std::optional<long long> typed_integer(std::u16string_view s) { return integer(s); }
std::optional<long long> typed_integer(std::string_view s) { return integer(s); }
