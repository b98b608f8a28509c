/*
 * Judges a path by its text alone, without touching the disk: whether its last part names a
 * device, and whether one of its parts is too long.
 */
#include "win32/windows_names.h"

namespace windows_names {

bool reserved(const std::u16string& path) {
  // The colon ends a part too: "C:con .svg" becomes "con .svg", then "con ", "con" and at last
  // "CON", which is reserved.
  const std::size_t slash = path.find_last_of(u"\\/:");
  std::u16string base = path.substr(slash == std::u16string::npos ? 0 : slash + 1);
  base = base.substr(0, base.find(u'.'));
  while (!base.empty() && base.back() == u' ')
    base.pop_back();
  for (char16_t& c : base)
    if (c >= u'a' && c <= u'z')
      c = char16_t(c - u'a' + u'A');
  if (base == u"CON" || base == u"PRN" || base == u"AUX" || base == u"NUL" || base == u"CONIN$" ||
      base == u"CONOUT$")
    return true;
  return base.size() == 4 && (base.starts_with(u"COM") || base.starts_with(u"LPT")) &&
         base[3] >= u'1' && base[3] <= u'9';
}

bool too_long(const std::u16string& path) {
  constexpr std::size_t most = 255;
  std::size_t part = 0;
  for (char16_t c : path) {
    part = c == u'\\' || c == u'/' ? 0 : part + 1;
    if (part > most)
      return true;
  }
  return false;
}

} // namespace windows_names
