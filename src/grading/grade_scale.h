#pragma once

// Grades from 4 (A) to 0 (F), each parameter of a scan reflectance profile
// by the thresholds verifier makers publish for ISO/IEC 15416.
namespace grade_scale {

// Symbol contrast in percent: A 70, B 55, C 40, D 20.
int symbol_contrast(double sc);
// The darkest bar at most half the lightest space: A, else F.
int minimum_reflectance(double rmin, double rmax);
// The least edge contrast in percent: A from 15, else F.
int minimum_edge_contrast(double ecmin);
// ECmin over SC: A 0.70, B 0.60, C 0.50, D 0.40.
int modulation(double mod);
// The worst element's reflectance non-uniformity over SC: A to 0.15, B
// 0.20, C 0.25, D 0.30.
int defects(double defects);
// The reference decode's margin: A 0.62, B 0.50, C 0.37, D 0.25.
int decodability(double v);

// 'A' to 'D' and 'F' for a grade 4 to 0.
char letter(int grade);
// The letter of a mean of scan grades: A from 3.5, B 2.5, C 1.5, D 0.5.
char letter_of_mean(double grade);

} // namespace grade_scale
