#pragma once

#include <cstddef>
#include <string>

namespace code39 {

// Full ASCII: every character from 0 to 127 in Code 39's own 43. Digits,
// capitals, space, "-" and "." stand for themselves; every other one
// becomes a pair, "$", "%", "/" or "+" and a letter or digit ("a" is "+A",
// "#" is "/C", NUL is "%U", DEL is "%T"), which a reader set to Full ASCII
// turns back into the one character.

// True for the characters Full ASCII carries: 0 to 127.
bool full_ascii_carries(char16_t unit);

// The symbol's characters for one ASCII character: itself or its pair.
// Empty past 127.
std::u16string full_ascii_of(char16_t unit);

// The symbol's characters of an ASCII text, in order.
std::u16string full_ascii_of(const std::u16string& text);

// How many symbol characters a text takes: a pair is two; a character past
// 127, which Full ASCII refuses, counts one.
std::size_t full_ascii_length(const std::u16string& text);

} // namespace code39
