#pragma once

#include <string>

// What "Informazioni su Quendle…" shows, on both programs.
namespace about_text {

// The program and its version, what it does, who made it and its licence;
// qt_version, when given, says which Qt draws the window.
std::u16string summary(const std::u16string& qt_version);

// The MIT licence, word for word as the LICENSE file beside the program,
// a paragraph a line.
std::u16string licence();

} // namespace about_text
