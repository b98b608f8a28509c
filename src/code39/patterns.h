#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace code39 {

inline constexpr int pattern_count = 44;

// Element patterns indexed by Code 39 character value, start/stop last.
// Nine digits each, bar and space alternating from a bar; "1" is wide.
// Constant from the program's start, so no order of calls can find it
// empty: a drawing before loadpatterns() would otherwise be all white.
extern const std::array<std::u16string_view, pattern_count> patterns;

// Kept for the window's load, which calls it: the table is filled already,
// and it leaves it as it is.
void loadpatterns();

// Index of a one-character text in the table, compared code unit by code
// unit; 0 when nothing matches.
std::int16_t charindex(const std::u16string& c);

// The character at a table index from 0 to 43.
char16_t table_character(int index);

// True when the code unit is one of the 43 data characters (not "*").
bool carriable(char16_t unit);

} // namespace code39
