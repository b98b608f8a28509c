#pragma once

#include "model/label_media.h"
#include "model/print_outcome.h"

#include <string>

// What a print job came to, as the print service answered it.
struct print_result {
  using status = print_outcome::status;
  status what = status::printed;
  std::string printer; // the queue asked
  // Who asked for the printer when it was not the user: the environment
  // variable (PRINTER, LPDEST) that stands for the default.
  std::string named_by;
  print_refusal refusal = print_refusal::unknown;
  std::string reason;       // the print service's own words, when it refused
  int dpi_x = 0, dpi_y = 0; // the printer's dots the page was snapped to; 0: unknown
  // The queue's default media; for wider_than_label, the twips the symbol
  // with its quiet zone needs.
  printer_media media;
  int needed = 0;
  int job_id = 0;
  // Printed on A4, the queue saying nothing of its paper.
  bool on_a4_unasked = false;
  // What the user is told of it.
  print_outcome outcome() const;
};
