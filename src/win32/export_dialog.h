#pragma once

#include "cli/batch.h"

#include <optional>
#include <string>
#include <windows.h>

// Where and how the user wants the symbol written.
struct export_choice {
  std::u16string path;
  file_format format;
  int dpi; // for PNG
};

// The save dialog, then for a PNG the resolution. Nothing when cancelled.
std::optional<export_choice> ask_export(HWND owner);
