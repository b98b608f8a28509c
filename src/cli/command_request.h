#pragma once

#include "cli/batch.h"

#include <optional>
#include <string>
#include <vector>

// What a command line asks for, as either program's parser reads it, and
// the checks both programs make of it, in the same order and with the
// same messages.
struct command_request {
  bool print = false;
  std::optional<std::u16string> export_to, batch, printer, dpi, copies;
  std::vector<std::u16string> texts;
};

struct command_plan {
  std::u16string problem; // a usage error; empty when the request can run
  int copies = 1;
  int dpi = 0;
  file_format format = file_format::unknown;
};

// writes_emf: whether this program writes .emf files; formats names the
// extensions it writes, for the message about one it does not.
command_plan check_request(const command_request& request, bool writes_emf,
                           const std::u16string& formats);

// A whole number from least to most, digits only; nothing otherwise.
std::optional<int> whole_number(const std::u16string& s, int least, int most);
