#pragma once

#include <optional>
#include <string>
#include <string_view>

// A whole number from least to most, written in digits only (no sign, no
// space); nothing otherwise. Bytes of the command line or a field's text.
std::optional<int> whole_number(std::string_view s, int least, int most);
std::optional<int> whole_number(std::u16string_view s, int least, int most);

// N in digits, for a field or a name. Not through printf, which a static
// Windows program would otherwise carry whole for a few numbers.
std::u16string digits_of(unsigned long long n);
