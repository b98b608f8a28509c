#pragma once

#include "cli/label_run.h"
#include "model/print_outcome.h"

#include <string>

// What the labels dialog does with a job's answer, the same on both
// programs: a print's outcome, a test page's, or a PDF written.
struct label_answer {
  std::u16string say;    // the message to show; empty: none
  std::u16string status; // the status lines in place of the page's; empty: the page's
  // The details and the calibration follow the printer last used.
  bool printer_changed = false;

  // labels: the job printed the run (not its test page); printer_changed:
  // the printer that answered is not the one the details are for.
  static label_answer of_print(const print_outcome& outcome, const run_tally& tally, bool labels,
                               bool printer_changed);
  // why: the export's failure, empty when the PDF was written.
  static label_answer of_export(const std::u16string& why, const run_tally& tally);
};
