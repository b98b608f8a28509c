#pragma once

#include "app/settings_port.h"
#include "model/print_outcome.h"

#include <string>

// The labels dialog's printer: the line that names it with its dots, and
// its calibration in the two fields, the same on both programs.
struct printer_details {
  bool found = false;
  std::u16string line; // empty: as it is (a printer known already stays)
  std::u16string right, down;
  std::u16string say; // a calibration kept for it that cannot be read

  // outcome: what asking for the printer gave; name as the service or the
  // device calls it, kept_name as its calibration is kept; known_before: a
  // printer found already, whose line a failure leaves.
  static printer_details of(const print_outcome& outcome, const std::u16string& name,
                            const std::string& kept_name, int dpi_x, int dpi_y, bool known_before,
                            const settings_port& kept);
};

// The calibration typed for a printer, kept when it reads and is not the
// one kept already; what to say when it does not read or cannot be kept,
// empty when nothing.
std::u16string take_calibration(settings_port& kept, const std::string& printer,
                                const std::u16string& right, const std::u16string& down);
