#pragma once

#include <string>
#include <vector>

// The symbol's elements, the geometry every output lays out: from the start
// character's first bar, bar, space, bar..., each narrow or wide, the gap
// after each character a narrow space. The screen and vector files place a
// narrow element at 20 twips and a wide one at wide_twips; a printer and a
// bitmap at n whole dots and the whole number of dots nearest ratio × n
// (dot_grid), so that every wide element is one width. The reduction takes
// ink off both sides of every bar, half each, and gives it to the spaces:
// no edge but the bars' moves, and the symbol keeps its length.
struct symbol_run {
  int left = 0;            // twips: the first bar's left edge
  int top = 0, bottom = 0; // twips: the bars' top and bottom
  int wide_twips = 40;     // 40, 50 or 60: the ratio 2, 2.5 or 3 to 20 twips
  int reduction = 0;       // hundredths of a millimetre, 0 to 10
  std::vector<bool> wide;  // an element a flag: bars at the even places
  bool operator==(const symbol_run&) const = default;
};

// The elements of "*" + encoded + "*" (encoded: data characters, check
// character included), each character's gap after it, of the characters
// that start left of `limit` twips, as drawsymbol draws them.
symbol_run run_of(const std::u16string& encoded, int left, int top, int bottom, int wide_twips,
                  int reduction, long long limit);

// The same run moved by dx, dy twips.
symbol_run moved(symbol_run run, int dx, int dy);

// From the first bar's left edge to the last one's right, each element
// narrow or wide dots: the gap after the stop character is quiet zone.
int bars_dots(const symbol_run& run, int narrow, int wide);

// A bar of a vector file: across in thousandths of a twip (18 nm), the
// reduction kept exact to that; down in twips.
struct fine_bar {
  long long left, width;
  int top, bottom;
  bool operator==(const fine_bar&) const = default;
};

// Thousandths of a twip a bar loses on each side: half the reduction.
long long reduction_side(int reduction);

// The run's bars for vector files, left to right: whole twips at 20 a
// narrow and wide_twips a wide element, less half the reduction each side.
std::vector<fine_bar> fine_bars(const symbol_run& run);
