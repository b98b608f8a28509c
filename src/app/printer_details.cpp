/*
 * Fills in the dialog's printer line and calibration fields after a printer has been asked for,
 * and stores the calibration typed back. Both functions go through kept_settings on the caller's
 * port, and must be given the same kept name for a printer or its calibration would not be found
 * again.
 */
#include "app/printer_details.h"

#include "app/kept_settings.h"
#include "messages/label_messages.h"
#include "messages/messages.h"

printer_details printer_details::of(const print_outcome& outcome, const std::u16string& name,
                                    const std::string& kept_name, int dpi_x, int dpi_y,
                                    bool known_before, const settings_port& kept) {
  printer_details d;
  // A printed outcome with an empty name also counts as no printer found. The calibration fields
  // then stay empty.
  if (outcome.what != print_outcome::status::printed || name.empty()) {
    if (!known_before)
      d.line = messages::one_line(messages::not_printed(outcome));
    return d;
  }
  d.found = true;
  d.line = messages::printer_line(name, dpi_x, dpi_y);
  const kept_settings::calibration_reading c = kept_settings::read_calibration(kept, kept_name);
  d.right = messages::decimal(c.shift.x_mm, 2);
  d.down = messages::decimal(c.shift.y_mm, 2);
  if (c.unreadable)
    d.say = messages::calibration_unreadable(name);
  return d;
}

std::u16string take_calibration(settings_port& kept, const std::string& printer,
                                const std::u16string& right, const std::u16string& down) {
  if (printer.empty())
    return {};
  const std::optional<calibration> c = calibration_of_fields(right, down);
  if (!c)
    return messages::bad_calibration(right, down);
  // The comparison comes first, so an unchanged calibration writes nothing and cannot produce a
  // storage message.
  if (*c != kept_settings::read_calibration(kept, printer).shift &&
      !kept_settings::keep_calibration(kept, printer, *c))
    return messages::options_not_kept();
  return {};
}
