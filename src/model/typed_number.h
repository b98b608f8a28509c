#pragma once

#include <optional>
#include <string_view>

// Figures as a user types them on the command line or in a field, the
// same way everywhere.

// Millimetres: digits with a decimal point or comma ("0.33", "0,33",
// "12"), at most seven digits each side, a "-" first when negative is
// allowed; no spaces, no "+".
std::optional<double> typed_millimetres(std::u16string_view s, bool negative = false);
std::optional<double> typed_millimetres(std::string_view s, bool negative = false);

// A whole number with an optional "-" first, of at most 18 digits.
std::optional<long long> typed_integer(std::u16string_view s);
std::optional<long long> typed_integer(std::string_view s);
