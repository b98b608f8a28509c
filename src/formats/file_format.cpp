/*
 * Picks the output format from the text after a path's last dot, with ASCII capitals folded to
 * lower case.
 */
#include "formats/file_format.h"

namespace {

std::u16string lower_ascii(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z')
      c = char16_t(c - u'A' + u'a');
  return s;
}

} // namespace

file_format format_of(const std::u16string& path) {
  const std::size_t dot = path.rfind(u'.');
  const std::size_t slash = path.find_last_of(u"/\\");
  // A dot before the last separator belongs to a folder: "v1.2/sheet" has no extension and gives
  // unknown.
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash))
    return file_format::unknown;
  const std::u16string ext = lower_ascii(path.substr(dot + 1));
  if (ext == u"svg")
    return file_format::svg;
  if (ext == u"pdf")
    return file_format::pdf;
  if (ext == u"png")
    return file_format::png;
  if (ext == u"emf")
    return file_format::emf;
  if (ext == u"zpl")
    return file_format::zpl;
  return file_format::unknown;
}
