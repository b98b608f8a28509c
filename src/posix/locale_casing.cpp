#include "posix/locale_casing.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unicode/ustring.h>

namespace locale_casing {

namespace {

std::string_view variable(const environment& env, const char* name) {
  const char* value = env(name);
  return value ? std::string_view(value) : std::string_view();
}

// "tr_TR.UTF-8@euro" → "tr_TR": ICU reads the language up to '_' or '-'
// and takes a charset or modifier for part of it.
std::string without_charset(std::string_view name) {
  return std::string(name.substr(0, name.find_first_of(".@")));
}

} // namespace

std::string language(const environment& env) {
  std::string_view lang = variable(env, "LC_ALL");
  if (lang.empty())
    lang = variable(env, "LC_MESSAGES");
  if (lang.empty())
    lang = variable(env, "LANG");
  if (lang.empty() || lang == "C" || lang == "POSIX")
    return "C";
  const std::string_view languages = variable(env, "LANGUAGE");
  const std::string_view first = languages.substr(0, languages.find(':'));
  return without_charset(first.empty() ? lang : first);
}

std::u16string upper(const std::u16string& text, const std::string& language) {
  // The texts come from a command line or a list's line, far below ICU's
  // 32-bit lengths.
  std::u16string out(text.size(), u'\0');
  for (;;) {
    UErrorCode error = U_ZERO_ERROR;
    const int32_t n = u_strToUpper(out.data(), int32_t(out.size()), text.data(),
                                   int32_t(text.size()), language.c_str(), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(std::size_t(n), u'\0'); // "ß" is "SS": longer than typed
      continue;
    }
    // ICU fails only for want of memory: the text stays as typed, and a
    // lower-case letter in it is then refused, never guessed.
    if (U_FAILURE(error))
      return text;
    out.resize(std::size_t(n));
    return out;
  }
}

std::u16string upper_by_environment(const std::u16string& text) {
  static const std::string language_here =
      language([](const char* name) { return std::getenv(name); });
  return upper(text, language_here);
}

} // namespace locale_casing
