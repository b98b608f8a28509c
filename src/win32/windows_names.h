#pragma once

#include <string>

// File names Windows takes for something other than a file, or not at all.
namespace windows_names {

// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$ and CONOUT$ name
// devices in every folder, with any extension: "CON.svg" would be the
// console, "COM1.txt" a serial port that a read waits on for ever.
bool reserved(const std::u16string& path);

// A part of the path (between two slashes) longer than the 255 characters
// a folder's entry holds; Windows then says only that the path is not
// found.
bool too_long(const std::u16string& path);

} // namespace windows_names
