/*
 * Reads a pattern with one field of digits in braces and makes a numbered series from it.
 * make_series() checks the braces, the digits, the count and step, and then the range, and returns
 * the first problem found; the series is filled in only when all of them pass. Its text() then
 * builds any entry from the index alone, between the text before and after the field.
 */
#include "model/label_series.h"

#include <algorithm>
#include <limits>

namespace {

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

series_result refused(series_problem problem, long long number = 0) {
  series_result out;
  out.problem = problem;
  out.number = number;
  return out;
}

// first + steps * step, held at the end of the range where it would pass
// 64 bits: only a message shows it.
long long reached(long long first, unsigned long long steps, long long step) {
  long long offset = 0, out = 0;
  // The count of steps is compared first because it must fit a signed number before the
  // multiplication. Past the range, the step's sign picks the end.
  if (steps > (unsigned long long)std::numeric_limits<long long>::max() ||
      __builtin_mul_overflow((long long)steps, step, &offset) ||
      __builtin_add_overflow(first, offset, &out))
    return step > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
  return out;
}

long long power_of_ten(int digits) {
  long long p = 1;
  for (int i = 0; i < digits; ++i)
    p *= 10;
  return p;
}

} // namespace

std::u16string label_series::text(std::size_t index) const {
  const std::string digits = std::to_string(number(index));
  std::u16string out = before_;
  // The min keeps the subtraction from wrapping when a number has more digits than the field; it
  // then gets no zeros.
  out.append(std::size_t(width_) - std::min(digits.size(), std::size_t(width_)), u'0');
  out.append(digits.begin(), digits.end());
  out += after_;
  return out;
}

series_result make_series(const series_request& r) {
  const std::u16string& p = r.pattern;
  const std::size_t open = p.find(u'{');
  const std::size_t close = p.find(u'}');
  if (open == p.npos && close == p.npos)
    return refused(series_problem::no_field);
  if (open == p.npos || close == p.npos || close < open)
    return refused(series_problem::bad_field);
  // A second pair after the first field is told apart from a stray brace: "{1}-{2}" gives
  // two_fields, "{1}}" gives bad_field.
  if (p.find(u'{', open + 1) != p.npos || p.find(u'}', close + 1) != p.npos) {
    const std::size_t next = p.find(u'{', close + 1);
    const bool field = next != p.npos && p.find(u'}', next) != p.npos;
    return refused(field ? series_problem::two_fields : series_problem::bad_field);
  }
  const std::u16string_view digits = std::u16string_view(p).substr(open + 1, close - open - 1);
  if (digits.empty())
    return refused(series_problem::bad_field);
  for (char16_t c : digits)
    if (!is_digit(c))
      return refused(series_problem::bad_field);
  if (digits.size() > std::size_t(label_series::max_width))
    return refused(series_problem::field_too_wide);
  if (r.count == 0)
    return refused(series_problem::count_zero);
  if (r.step == 0)
    return refused(series_problem::step_zero);

  const int width = int(digits.size());
  const long long limit = power_of_ten(width); // the first number the field cannot hold
  long long first = 0;
  for (char16_t c : digits)
    first = first * 10 + (c - u'0');
  // Replaces only the number; the field's width still comes from the pattern, so "{001}" with a
  // first of 50 starts at "050".
  if (r.first)
    first = *r.first;
  if (first < 0)
    return refused(series_problem::below_zero, first);
  if (first >= limit)
    return refused(series_problem::overflow, first);

  // How many steps the field has room for, counted without passing 64
  // bits: every number from the first to the last is then within it.
  const unsigned long long steps = r.count - 1;
  // Negated as unsigned, since the lowest 64-bit step has no positive signed counterpart.
  const unsigned long long stride =
      r.step > 0 ? (unsigned long long)r.step : 0ULL - (unsigned long long)r.step;
  const unsigned long long room =
      (r.step > 0 ? (unsigned long long)(limit - 1 - first) : (unsigned long long)first) / stride;
  // room + 1 steps lead to the first number outside the field, which the message names. From 98 in
  // two digits by 1, room is 1; a count of 3 needs 2 steps and is refused with 100. From 5 by -2,
  // room is 2 and the number named is -1.
  if (steps > room)
    return refused(r.step > 0 ? series_problem::overflow : series_problem::below_zero,
                   reached(first, room + 1, r.step));

  label_series s;
  s.before_ = p.substr(0, open);
  s.after_ = p.substr(close + 1);
  s.width_ = width;
  s.first_ = first;
  s.step_ = r.step;
  s.count_ = r.count;
  series_result out;
  out.series = s;
  return out;
}
