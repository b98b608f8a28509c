#include "messages/picture_description.h"

#include "messages/texts.h"
#include "model/bounds.h"
#include "model/layout.h"

// texts::picture1_too_long names the bound in words.
static_assert(bounds::max_characters == 86);

namespace {

enum class shown { whole, start, start_too_long };

// The last bar of the stop character must stand on the picture, or the
// symbol cannot be read from it; a sighted user sees it cut off.
shown how_shown(const code39::draw_outcome& outcome, bool check_character) {
  if (!outcome.drawn() || code39::left_edge + outcome.bars_width <= layout::picture1.width)
    return shown::whole;
  const std::size_t carried = outcome.encoded.size() - (check_character ? 1 : 0);
  return carried > bounds::max_characters ? shown::start_too_long : shown::start;
}

} // namespace

std::u16string picture_description(const code39::draw_outcome& outcome, bool check_character) {
  if (!outcome.drawn())
    return texts::picture1_refused;
  // What a scanner reads, the check character included when it is drawn:
  // with Full ASCII the text as typed, a control character as a space.
  std::u16string out = u"*";
  for (char16_t c : outcome.read)
    out += c < 0x20 || c == 0x7F ? u' ' : c;
  out += u'*';
  switch (how_shown(outcome, check_character)) {
  case shown::whole:
    break;
  case shown::start:
    out += u" (";
    out += texts::picture1_clipped;
    out += u')';
    break;
  case shown::start_too_long:
    out += u" (";
    out += texts::picture1_too_long;
    out += u')';
    break;
  }
  return out;
}

std::u16string picture_tooltip(const code39::draw_outcome& outcome, bool check_character) {
  std::u16string out;
  switch (how_shown(outcome, check_character)) {
  case shown::whole:
    return out;
  case shown::start:
    out = texts::picture1_clipped;
    break;
  case shown::start_too_long:
    out = texts::picture1_too_long;
    break;
  }
  // As a sentence of its own.
  out[0] = u'I';
  out += u'.';
  return out;
}

std::u16string blank_picture_description() { return texts::picture1_blank; }
