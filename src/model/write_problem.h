#pragma once

// Why a file could not be written, as the platforms' writers tell it.
// not_a_file: the name is a device, a folder or a pipe, which a file must
// not replace.
enum class write_problem { none, no_folder, no_permission, disk_full, not_a_file, other };
