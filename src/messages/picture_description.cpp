#include "messages/picture_description.h"

#include "messages/texts.h"
#include "model/layout.h"

std::u16string picture_description(const code39::draw_outcome& outcome) {
  if (!outcome.drawn())
    return texts::picture1_refused;
  // What a scanner reads, the check character included when it is drawn:
  // with Full ASCII the text as typed, a control character as a space.
  std::u16string out = u"*";
  for (char16_t c : outcome.read)
    out += c < 0x20 || c == 0x7F ? u' ' : c;
  out += u'*';
  // The last bar of the stop character must stand on the picture, or the
  // symbol cannot be read at all; a sighted user sees it cut off.
  if (code39::left_edge + outcome.bars_width > layout::picture1.width)
    out += texts::picture1_clipped;
  return out;
}

std::u16string blank_picture_description() { return texts::picture1_blank; }
