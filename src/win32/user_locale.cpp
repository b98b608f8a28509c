/*
 * Maps text to upper case in two calls, one to learn the length and one to fill the string; text
 * that cannot be mapped comes back unchanged.
 */
#include "win32/user_locale.h"

#include <windows.h>

std::u16string upper_by_user_locale(const std::u16string& text) {
  if (text.empty())
    return text;
  const auto* in = reinterpret_cast<const wchar_t*>(text.data());
  // An explicit length leaves the terminator out of the count and the result.
  const int n = static_cast<int>(text.size());
  const DWORD flags = LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING;
  const int size =
      LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, in, n, nullptr, 0, nullptr, nullptr, 0);
  if (size <= 0)
    return text;
  std::u16string out(static_cast<std::size_t>(size), u'\0');
  LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, in, n, reinterpret_cast<wchar_t*>(out.data()),
                size, nullptr, nullptr, 0);
  return out;
}
