#include "messages/picture_description.h"

#include "messages/texts.h"
#include "model/layout.h"

std::u16string picture_description(const code39::draw_outcome& outcome) {
  if (!outcome.drawn())
    return texts::picture1_refused;
  // What a scanner reads, the check character included when it is drawn.
  std::u16string out = u"*";
  out += outcome.encoded;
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
