#pragma once

#include <string>

// Upper-cases a text by the rules of the system's locale, as the window
// does for what is typed.
std::u16string upper_by_system_locale(const std::u16string& text);
