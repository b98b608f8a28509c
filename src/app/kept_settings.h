#pragma once

#include "app/label_form.h"
#include "app/settings_port.h"
#include "model/label_placement.h"
#include "model/symbol_options.h"

#include <string>
#include <vector>

// What the programs keep between runs, read and written through their
// store by one rule: a value that cannot be read (another type, empty, too
// long, out of range) is the default, and the user is told which.
namespace kept_settings {

// The Opzioni menu's choices; unreadable names each one that is the
// default because its value could not be read.
struct options_reading {
  symbol_options options;
  std::vector<std::u16string> unreadable;
};
options_reading read_options(const settings_port& kept);
bool keep_options(settings_port& kept, const symbol_options& options);

// The labels dialog's form as last used; the window's options on a form
// never kept.
struct form_reading {
  label_form form;
  std::vector<std::u16string> unreadable;
};
form_reading read_form(const settings_port& kept, const symbol_options& window_options);
bool keep_form(settings_port& kept, const label_form& form);

// A printer's calibration; none kept is no shift, and not told.
struct calibration_reading {
  calibration shift;
  bool unreadable = false;
};
calibration_reading read_calibration(const settings_port& kept, const std::string& printer);
bool keep_calibration(settings_port& kept, const std::string& printer, const calibration& shift);

} // namespace kept_settings
