#pragma once

// Why a file could not be written, as the platforms' writers tell it.
// not_a_file: the name is a device, a folder or a pipe, which a file must
// not replace. bad_name: the system takes no file of that name (on Windows
// "*" or "?" in it); reserved_name: a device's name on Windows (CON, NUL,
// COM1…, CONIN$), whatever the extension; name_too_long: a part of the name
// is longer than the system takes (255). read_only: the file is marked read-only
// (no write permission for its user, FILE_ATTRIBUTE_READONLY on Windows),
// which a write respects as an editor does, even where the system would
// let it through.
enum class write_problem {
  none,
  no_folder,
  no_permission,
  disk_full,
  not_a_file,
  bad_name,
  reserved_name,
  read_only,
  name_too_long,
  other
};
