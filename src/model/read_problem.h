#pragma once

// Why a list could not be opened for reading, as the platforms tell it.
// folder: the name is a folder; reserved_name: a device's name on Windows
// (CON, AUX, COM1…), which would read the device, and hang on a serial
// port; name_too_long: a part of the name is longer than the system takes.
enum class read_problem {
  none,
  missing,
  folder,
  no_permission,
  reserved_name,
  name_too_long,
  other
};
