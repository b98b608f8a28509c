#pragma once

#include <string>
#include <string_view>

// Bytes and UTF-16, as texts and names cross from the system to the model.
namespace utf8 {

// Strict UTF-8 to UTF-16: no overlong forms, no surrogates, nothing past
// U+10FFFF. False when the bytes are not UTF-8; out is then incomplete.
bool decode(std::string_view in, std::u16string& out);

// UTF-16 to UTF-8. A lone surrogate keeps its three bytes, so that a name
// Windows gives survives the way back; decode() refuses them.
std::string encode(std::u16string_view in);

// Names as encode() gave them back to UTF-16, a lone surrogate included;
// anything else that is not UTF-8 becomes U+FFFD.
std::u16string names(std::string_view in);

// Bytes as a message shows them: UTF-8 where they are, each other byte as
// \xNN, so that two names that differ in one byte read differently.
std::u16string shown(std::string_view bytes);

} // namespace utf8
