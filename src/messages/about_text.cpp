/*
 * Supplies the fixed Italian text of the about box and the English text of its licence. Both
 * functions build a new string on each call and keep no state; the Qt version is the one part that
 * comes from the caller.
 */
#include "messages/about_text.h"

namespace about_text {

std::u16string summary(const std::u16string& qt_version) {
  // The version macro is joined to its neighbours at compile time, so it must be a string literal.
  std::u16string out = u"Quendle " QUENDLE_VERSION u"\n"
                       u"Codici a barre Code 39 per testi ed etichette\n"
                       u"\n"
                       u"Copyright \u00A9 2026 The Quendle developers\n"
                       u"Software libero con licenza MIT.";
  // The text above ends without a newline, so this line brings its own and an empty version leaves
  // no blank line.
  if (!qt_version.empty())
    out += u"\nRealizzato con Qt " + qt_version + u".";
  return out;
}

// One line a paragraph: the box wraps them to its width.
std::u16string licence() {
  // Pieces of a paragraph join with nothing between them, so each needs its own trailing space.
  return u"MIT License\n\n"
         u"Copyright (c) 2026 The Quendle developers\n\n"
         u"Permission is hereby granted, free of charge, to any person obtaining a copy of this "
         u"software and associated documentation files (the \"Software\"), to deal in the Software "
         u"without restriction, including without limitation the rights to use, copy, modify, "
         u"merge, publish, distribute, sublicense, and/or sell copies of the Software, and to "
         u"permit persons to whom the Software is furnished to do so, subject to the following "
         u"conditions:\n\n"
         u"The above copyright notice and this permission notice shall be included in all copies "
         u"or substantial portions of the Software.\n\n"
         u"THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
         u"INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A "
         u"PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT "
         u"HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF "
         u"CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR "
         u"THE USE OR OTHER DEALINGS IN THE SOFTWARE.\n";
}

} // namespace about_text
