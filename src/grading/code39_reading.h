#pragma once

#include <string>
#include <vector>

// Code 39 read back from measured element widths, bar first, in any unit.

struct character_reading {
  // The character's value in the table (43 the start/stop), -1 when the
  // nine widths are none.
  int value = -1;
  // The margin of its narrow and wide elements from their threshold, 1 when
  // every element is exactly its mean width, below 0 when one crosses it.
  double decodability = 0;
  double narrow = 0, wide = 0; // mean widths
};

// The reference decode of one character: the threshold halfway between the
// mean of its three widest and of its six narrowest elements; wide are the
// elements above it, exactly three of them, in a pattern of the table.
character_reading read_character(const double* widths);

struct symbol_reading {
  bool decoded = false;
  // The characters between start and stop, check character included.
  std::u16string data;
  // The least of the characters' decodability.
  double decodability = 0;
  // Mean narrow and wide element and intercharacter gap.
  double narrow = 0, wide = 0, gap = 0;
};

// The whole symbol from the start's first bar to the stop's last: 10 n - 1
// widths for n characters, start and stop included.
symbol_reading read_symbol(const std::vector<double>& widths);
