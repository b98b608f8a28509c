#include "posix/locale_casing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <string_view>
#include <unicode/ustring.h>
#include <unicode/uvernum.h>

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

// ICU's calls carry its major version in their names: u_strToUpper_72.
#define QUENDLE_QUOTED(x) #x
#define QUENDLE_NAME_OF(x) QUENDLE_QUOTED(x)

using icu_to_upper = decltype(&u_strToUpper);

// ICU and its 30 MB of data are mapped the first time a text needs them:
// a single export of plain ASCII starts without them. Null when ICU
// cannot be loaded.
icu_to_upper icu_upper() {
  static const icu_to_upper loaded = []() -> icu_to_upper {
    void* icu = dlopen("libicuuc.so." QUENDLE_NAME_OF(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW);
    return icu ? reinterpret_cast<icu_to_upper>(dlsym(icu, QUENDLE_NAME_OF(u_strToUpper)))
               : nullptr;
  }();
  return loaded;
}

// Turkish and Azeri upper-case i to İ; every other language upper-cases
// ASCII letter for letter. ICU reads the language up to '_' or '-', in
// either case, two letters or three.
bool dots_the_i(std::string_view language) {
  std::string first(language.substr(0, language.find_first_of("_-")));
  std::transform(first.begin(), first.end(), first.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 0x20) : c; });
  return first == "tr" || first == "tur" || first == "az" || first == "aze";
}

bool ascii(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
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
  if (ascii(text) && !dots_the_i(language)) {
    std::u16string out = text;
    for (char16_t& c : out)
      if (c >= u'a' && c <= u'z')
        c = char16_t(c - 0x20);
    return out;
  }
  const icu_to_upper to_upper = icu_upper();
  // Without ICU the text stays as typed, as when ICU fails below.
  if (!to_upper)
    return text;
  // The texts come from a command line or a list's line, far below ICU's
  // 32-bit lengths.
  std::u16string out(text.size(), u'\0');
  for (;;) {
    UErrorCode error = U_ZERO_ERROR;
    const int32_t n = to_upper(out.data(), int32_t(out.size()), text.data(), int32_t(text.size()),
                               language.c_str(), &error);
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
