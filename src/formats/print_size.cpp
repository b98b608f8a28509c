/*
 * Sets a bitmap's printed width against the true one, measured from a drawn symbol or worked out
 * from resolution alone.
 */
#include "formats/print_size.h"

#include "formats/symbol_bitmap.h"
#include "model/layout.h"

#include <algorithm>
#include <cmath>

// Zero true_mm, left when nothing was measured, gives false before the division.
bool print_size::off() const { return true_mm > 0 && std::fabs(file_mm / true_mm - 1) > 0.02; }

print_size print_size_of(const symbol_drawing& symbol, int dpi) {
  constexpr double mm_per_inch = 25.4;
  print_size s;
  if (!symbol.outcome.drawn() || dpi <= 0)
    return s;
  s.true_mm = symbol.width * mm_per_inch / layout::twips_per_inch;
  s.file_mm = bitmap_of(symbol, dpi).width * mm_per_inch / dpi;
  return s;
}

int png_scale_percent(int dpi) {
  const double exact = 20.0 * dpi / layout::twips_per_inch;
  // Never under one pixel; 96 dpi gives 1.33, so n is 1 and the result 75.
  const double n = std::max(1.0, std::round(exact));
  return int(std::lround(100 * n / exact));
}
