#pragma once

#include <string>

// Helvetica, one of the fonts every PDF reader has, as the labels' lines are
// measured and the PDF sets them: printable ASCII and Latin-1, the
// characters its WinAnsiEncoding carries at their own code.
namespace helvetica {

// Whether the PDF's font shows a character.
bool shows(char16_t c);
// Its advance width in thousandths of an em; a space's for one it does not
// show (a control character Full ASCII carries).
int width(char16_t c);
// A text's advance width in thousandths of an em.
long long width(const std::u16string& text);

} // namespace helvetica
