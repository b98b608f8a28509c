/*
 * Chooses what follows the reading of a scan and checks the resolution typed when the scan has
 * none. Messages written as fragments pass through as_sentence before they reach a box.
 */
#include "app/verify_step.h"

#include "cli/command_request.h"
#include "messages/messages.h"
#include "messages/verify_messages.h"
#include "model/whole_number.h"

// The image is looked at just when it was read. A resolution of 0 or less means it is not known;
// otherwise the step keeps its default, grade.
verify_step verify_step_after_reading(bool read, const grey_image& image,
                                      const std::u16string& shown_name) {
  verify_step step;
  if (!read) {
    step.next = verify_step::action::warn;
    step.words = as_sentence(messages::image_unreadable(shown_name));
  } else if (image.dpi <= 0) {
    step.next = verify_step::action::ask_dpi;
    step.words = as_sentence(messages::dpi_asked(shown_name));
    step.field = messages::dpi_field();
  }
  return step;
}

std::optional<int> verify_dpi_typed(const std::u16string& typed, std::u16string& why) {
  const std::optional<int> dpi =
      whole_number(typed, verify_bounds::min_dpi, verify_bounds::max_dpi);
  // Cleared on success, so an earlier refusal does not linger.
  why = dpi ? std::u16string()
            : as_sentence(messages::bad_number(messages::dpi_field_name(), typed,
                                               verify_bounds::min_dpi, verify_bounds::max_dpi));
  return dpi;
}

// Capitalises a first letter from a to z; any other first character stays as it is.
std::u16string as_sentence(std::u16string piece) {
  if (!piece.empty() && piece[0] >= u'a' && piece[0] <= u'z')
    piece[0] = static_cast<char16_t>(piece[0] - u'a' + u'A');
  return piece + u'.';
}
