#pragma once

#include <optional>
#include <string_view>

// A whole number from least to most, written in digits only (no sign, no
// space); nothing otherwise. Bytes of the command line or a field's text.
std::optional<int> whole_number(std::string_view s, int least, int most);
std::optional<int> whole_number(std::u16string_view s, int least, int most);
