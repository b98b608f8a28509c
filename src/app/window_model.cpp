/*
 * Draws a text on the picture and keeps it with its options, so for_print draws again from what
 * create last kept and not from anything its caller holds now.
 */
#include "app/window_model.h"

#include "messages/messages.h"
#include "messages/picture_description.h"

window_model::drawn window_model::create(kept_drawing& picture, const std::u16string& text,
                                         const code39::upper_caser& toupper,
                                         const symbol_options& options) {
  const code39::draw_outcome outcome = draw_with_options(picture, text, toupper, options);
  // A refusal clears the text of an earlier success too, which turns can_export and can_print
  // false.
  drawn_text_ = outcome.drawn() ? std::optional(text) : std::nullopt;
  drawn_options_ = options;
  drawn d;
  d.description = picture_description(outcome, options.check_character);
  d.tooltip = picture_tooltip(outcome, options.check_character);
  if (!outcome.drawn())
    d.refusal = messages::refused(outcome);
  return d;
}

batch::print_drawing window_model::for_print(const code39::upper_caser& toupper) const {
  return batch::drawing_for_print(drawn_text_.value_or(std::u16string()), toupper, drawn_options_);
}
