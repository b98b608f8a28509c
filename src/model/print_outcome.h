#pragma once

#include <string>

// Why a print service refused a job, as far as we know its answers.
enum class print_refusal {
  unknown,
  not_found,         // the queue is gone
  user_not_allowed,  // the queue does not take jobs from this user
  needs_login,       // a user name and password are asked for
  format_unsupported // the queue cannot print a PDF
};

// What came of a print, on either program's print service: what the user
// is told, beside write_problem for files.
struct print_outcome {
  enum class status {
    printed,             // the queue took the job (it may hold it, if disabled)
    no_default_printer,  // the service answered but names no default printer
    no_such_printer,     // no printer of the name asked
    no_sheet,            // no sheet of the printer holds the page
    service_unreachable, // no print service to talk to
    service_silent,      // the service did not answer in time
    not_accepting,       // the queue rejects jobs
    refused,             // the service or the printer refused the job
    wider_than_label,    // the symbol does not fit the label printer's label
    media_unknown,       // a roll of the printer's labels, and it does not say their size
    failed,              // nothing came of it, and nobody said why (a file not written)
    not_loaded           // the program's printing could not be loaded (reason: the loader's words)
  };
  status what = status::printed;
  std::u16string printer; // the printer asked, as its name reads
  // Who asked for the printer when it was not the user: the environment
  // variable (PRINTER, LPDEST) that stands for the default.
  std::u16string named_by;
  print_refusal refusal = print_refusal::unknown;
  std::u16string reason; // the service's own words, when it refused
  int page_mm = 0;       // no_sheet: the page's width
  // wider_than_label: the twips the symbol with its quiet zone needs, and
  // the label's width.
  int needed = 0, label = 0;
  // printed: the queue said nothing of its paper, and the page went on A4.
  bool on_a4_unasked = false;
};
