#pragma once

#include <functional>
#include <string>

// Upper-casing for the command line, as the window's QLocale::system()
// does it but without loading Qt: by ICU, which QLocale calls for it, in
// the language Qt's system locale takes from the environment. Only the
// language changes an upper-casing: Turkish and Azeri dot the i,
// Lithuanian drops the dot above an i, Greek drops its accents. A text of
// plain ASCII outside Turkish and Azeri is upper-cased letter for letter
// here, as ICU would, and ICU is loaded only for the others.
namespace locale_casing {

using environment = std::function<const char*(const char* name)>;

// The language as Qt reads it: LC_ALL, else LC_MESSAGES, else LANG; none,
// "C" or "POSIX" is the C locale; otherwise LANGUAGE's first entry, where
// there is one, wins. Returned as a locale name ICU takes ("tr_TR", "C"),
// its charset and modifier left out.
std::string language(const environment& env);

std::u16string upper(const std::u16string& text, const std::string& language);

// upper() in the language of this process's environment.
std::u16string upper_by_environment(const std::u16string& text);

} // namespace locale_casing
