#include "model/symbol_options.h"

code39::draw_outcome draw_with_options(kept_drawing& picture, const std::u16string& text,
                                       const code39::upper_caser& toupper,
                                       const symbol_options& options) {
  code39::draw_options core;
  core.check_character = options.check_character;
  code39::draw_outcome outcome = code39::drawsymbol(picture, text, toupper, core);
  if (outcome.drawn() && options.caption && !outcome.encoded.empty())
    picture.set_caption(caption_under(outcome.encoded, code39::left_edge, code39::bottom_edge));
  return outcome;
}
