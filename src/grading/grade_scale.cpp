/*
 * Turns measured scan parameters into whole grades from 4 to 0 by fixed limits, each limit itself
 * still earning its grade, and turns grades into letters.
 */
#include "grading/grade_scale.h"

namespace grade_scale {

namespace {

// The grade of a value that is better the higher it is.
int at_least(double value, double a, double b, double c, double d) {
  if (value >= a)
    return 4;
  if (value >= b)
    return 3;
  if (value >= c)
    return 2;
  if (value >= d)
    return 1;
  return 0;
}

} // namespace

int symbol_contrast(double sc) { return at_least(sc, 70, 55, 40, 20); }

int minimum_reflectance(double rmin, double rmax) { return rmin <= 0.5 * rmax ? 4 : 0; }

int minimum_edge_contrast(double ecmin) { return ecmin >= 15 ? 4 : 0; }

int modulation(double mod) { return at_least(mod, 0.70, 0.60, 0.50, 0.40); }

int defects(double defects) {
  if (defects <= 0.15)
    return 4;
  if (defects <= 0.20)
    return 3;
  if (defects <= 0.25)
    return 2;
  if (defects <= 0.30)
    return 1;
  return 0;
}

int decodability(double v) { return at_least(v, 0.62, 0.50, 0.37, 0.25); }

char letter(int grade) {
  // Indexed by the grade, so it runs from F at 0 up to A at 4.
  static const char letters[] = "FDCBA";
  return grade >= 0 && grade <= 4 ? letters[grade] : 'F';
}

// A mean of 3.4 misses 3.5 but reaches 2.5, so at_least gives 3 and the letter is 'B'.
char letter_of_mean(double grade) { return letter(at_least(grade, 3.5, 2.5, 1.5, 0.5)); }

} // namespace grade_scale
