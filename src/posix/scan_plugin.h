#pragma once

#include "grading/grey_image.h"

#include <string>

// The plugin's one entry, found by its name.
inline constexpr char scan_plugin_entry[] = "quendle_decode_scan";
using scan_decoder = bool (*)(const std::string& bytes, grey_image& image);
