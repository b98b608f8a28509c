#pragma once

#include "model/layout.h"

// Sheets and labels are measured in millimetres (or inches, for Letter
// stock) and laid out in twips.
namespace millimetres {

inline constexpr double per_inch = 25.4;

inline constexpr double to_twips(double mm) { return mm * layout::twips_per_inch / per_inch; }
inline constexpr double of_twips(double twips) { return twips * per_inch / layout::twips_per_inch; }
inline constexpr double of_inches(double inches) { return inches * per_inch; }
// Dots of a device at a resolution; the millimetres they make.
inline constexpr double to_dots(double mm, int dpi) { return mm * dpi / per_inch; }
inline constexpr double of_dots(double dots, int dpi) { return dots * per_inch / dpi; }

} // namespace millimetres
