#pragma once

#include <string>

// Upper-cases a text by the rules of the user's locale, as the window does
// for what is typed (LCMapStringEx, linguistic casing).
std::u16string upper_by_user_locale(const std::u16string& text);
