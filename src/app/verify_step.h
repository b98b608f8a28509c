#pragma once

#include "grading/grey_image.h"

#include <optional>
#include <string>

// What the window does with a scan once it is read, decided once for both
// programs: warn and stop, ask the scan's resolution first, or grade it.
struct verify_step {
  enum class action { warn, ask_dpi, grade };
  action next = action::grade;
  // The warning, or the question above the resolution's field: sentences.
  std::u16string words;
  // The field's label and the value it opens with.
  std::u16string field;
  int suggested_dpi = 600;
};

// After reading `shown_name` (read false: it could not be).
verify_step verify_step_after_reading(bool read, const grey_image& image,
                                      const std::u16string& shown_name);

// The resolution typed in the field, when it is a whole number a scanner
// could give; otherwise nothing, and `why` says what is wanted.
std::optional<int> verify_dpi_typed(const std::u16string& typed, std::u16string& why);

// A piece of the command line's words as a sentence of its own, for a box.
std::u16string as_sentence(std::u16string piece);
