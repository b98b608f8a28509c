#pragma once

#include "formats/file_format.h"
#include "grading/symbol_grade.h"
#include "model/label_look.h"
#include "model/label_placement.h"
#include "model/label_series.h"
#include "model/label_template.h"
#include "model/symbol_options.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What a command line asks for, as the one parser reads it. Names and texts
// stay the bytes the system gave (UTF-8 on Windows): a file name that is not
// UTF-8 is still the file the user named, and a text is decoded, strictly,
// only when it is drawn.
struct command_request {
  bool help = false, version = false, print = false;
  std::optional<std::string> export_to, batch, printer, dpi, copies, ratio, reduce;
  // --jobs: how many lines of a batch are drawn at once.
  std::optional<std::string> jobs;
  std::vector<std::string> texts;
  // --check, --hri and --full-ascii: the window's Opzioni, for this run only.
  symbol_options symbol;
  // Labels by the sheet: --sheets lists the sheets; --sheet NAME fills one
  // from --batch, --series or --copies N TEXT. --series with --count (and
  // --step) is also a batch's source.
  bool sheets = false;
  // --test-page with --sheet: the dialog's "Pagina di prova".
  bool test_page = false;
  std::optional<std::string> sheet, start, x, height, series, count, step, offset;
  // A table as the source (--csv FILE, "-" standard input): --code says what
  // the symbol carries, each --line (up to three) a text line on the label.
  std::optional<std::string> csv, code;
  std::vector<std::string> lines;
  // --verify IMAGE grades a scan; --expect, --white and --json go with it.
  std::optional<std::string> verify, expect, white;
  bool json = false;
};

namespace label_request_bounds {
// Labels of a series or of copies in one run: a thousand sheets of L7651
// and more, still written a page at a time.
inline constexpr int most_labels = 1000000;
} // namespace label_request_bounds

struct command_plan {
  std::u16string problem; // a usage error; empty when the request can run
  int copies = 1;
  int dpi = 0;
  // Lines of a batch drawn at once; 0: as many as the processors.
  int jobs = 0;
  file_format format = file_format::unknown;
  // The request's options with --ratio and --reduce read.
  symbol_options symbol;
  // A run of labels: the sheet, from where, how, and the calibration --offset
  // gives the printer.
  std::optional<label_template> sheet;
  int start = 1;
  label_look look;
  std::optional<label_series> series;
  std::size_t label_copies = 0;
  calibration offset;
  // Grading a scan: its --dpi (0: the file's own) and reflectance.
  grading_options grading;
};

namespace verify_bounds {
// Scans from a fax's resolution to a drum scanner's.
inline constexpr int min_dpi = 72, max_dpi = 9600;
} // namespace verify_bounds

// Reads the arguments (without the program's name): "--name value" or
// "--name=value", "-name" as "--name", texts anywhere, everything after "--"
// a text. Returns a usage error, or an empty string.
std::u16string parse_command(const std::vector<std::string>& args, command_request& request);

// The checks of a parsed request, in one order with one set of messages.
// writes_emf: whether this program writes .emf files; formats names the
// extensions it writes, for the message about one it does not.
command_plan check_request(const command_request& request, bool writes_emf,
                           const std::u16string& formats);

// Whether the arguments ask for the command line rather than the window:
// any option, "-h" and "/?" included. Decided before anything opens a
// display.
bool wants_command_line(const std::vector<std::string>& args);
