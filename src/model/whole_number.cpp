/*
 * Turns digits into a number within bounds and a number back into digits, without regard to
 * locale. Both readers go through one template, which checks the length before it adds up, so the
 * sum cannot overflow.
 */
#include "model/whole_number.h"

#include <charconv>

namespace {

template <class Char>
std::optional<int> digits(std::basic_string_view<Char> s, int least, int most) {
  // Nine digits still fit an int.
  if (s.empty() || s.size() > 9)
    return std::nullopt;
  int v = 0;
  for (Char c : s) {
    if (c < Char('0') || c > Char('9'))
      return std::nullopt;
    v = v * 10 + int(c - Char('0'));
  }
  if (v < least || v > most)
    return std::nullopt;
  return v;
}

} // namespace

std::optional<int> whole_number(std::string_view s, int least, int most) {
  return digits(s, least, most);
}

std::optional<int> whole_number(std::u16string_view s, int least, int most) {
  return digits(s, least, most);
}

std::u16string digits_of(unsigned long long n) {
  // The longest 64-bit value has 20 digits; to_chars writes no terminating zero, so the end it
  // returns bounds the text.
  char buf[24];
  const char* end = std::to_chars(buf, buf + sizeof buf, n).ptr;
  return std::u16string(static_cast<const char*>(buf), end);
}
