#include "picture_description.h"

#include "layout.h"
#include "texts.h"

std::u16string picture_description(const std::u16string& text, const code39::draw_outcome& outcome,
                                   const code39::upper_caser& toupper) {
  if (!outcome.drawn())
    return texts::picture1_refused;
  std::u16string out = u"*";
  out += toupper(text);
  out += u'*';
  // A drawn symbol holds only the 43 characters and "*", one code unit each.
  // The last bar of the stop character must stand on the picture, or the
  // symbol cannot be read at all; a sighted user sees it cut off.
  const double last_bar =
      code39::left_edge + double(code39::character_width) * out.size() - code39::narrow_width;
  if (last_bar > layout::picture1.width)
    out += texts::picture1_clipped;
  return out;
}

std::u16string blank_picture_description() { return texts::picture1_blank; }
