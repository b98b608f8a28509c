#pragma once

#include <cstddef>

// How far a symbol may go, wherever it is asked for.
namespace bounds {

// Data characters a symbol may carry from the command line, as peers allow:
// 86 characters are already half a metre of bars at 20 twips a narrow
// width, past what a hand scanner reads. Counted in the symbol, after
// upper-casing: a Full ASCII pair is two.
inline constexpr std::size_t max_characters = 86;

// Resolutions of a bitmap. Below 72 dpi a narrow bar is still one pixel, so
// the symbol grows; above 2400 a long symbol's image passes hundreds of
// megapixels.
inline constexpr int default_dpi = 600;
inline constexpr int min_dpi = 72;
inline constexpr int max_dpi = 2400;

} // namespace bounds
