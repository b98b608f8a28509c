#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A numbered series: a pattern with one number field in braces,
// "ART-{0001}", gives ART-0001, ART-0002, ... The field's digits give the
// width (numbers are written with leading zeros to fill it) and, unless the
// request says otherwise, the first number.
struct series_request {
  std::u16string pattern;
  std::size_t count = 0;            // texts in the series, at least 1
  long long step = 1;               // added from one text to the next; not 0
  std::optional<long long> first{}; // in place of the field's own number
};

enum class series_problem {
  none,
  no_field,       // no {digits} in the pattern
  two_fields,     // more than one field
  bad_field,      // a brace without its partner, or a field that is not all digits
  field_too_wide, // more digits than max_width
  count_zero,     // a count of 0
  step_zero,      // a step of 0: every text the same
  overflow,       // a number past the field's digits
  below_zero,     // a number below 0
};

class label_series {
public:
  std::size_t size() const { return count_; }
  long long number(std::size_t index) const { return first_ + step_ * (long long)index; }
  // The text at an index from 0: the pattern with its field filled.
  std::u16string text(std::size_t index) const;
  int width() const { return width_; }

  // Numbers of up to 18 digits stay within 64 bits.
  static constexpr int max_width = 18;

private:
  friend struct series_result make_series(const series_request&);
  std::u16string before_, after_;
  int width_ = 0;
  long long first_ = 0, step_ = 1;
  std::size_t count_ = 0;
};

struct series_result {
  std::optional<label_series> series;
  series_problem problem = series_problem::none;
  // overflow or below_zero: the first number out of the field.
  long long number = 0;
};

series_result make_series(const series_request& request);
