#pragma once

#include "cli/file_sink.h"
#include "cli/job_lock.h"
#include "cli/list_reader.h"
#include "code39/drawsymbol.h"
#include "formats/file_format.h"
#include "model/bounds.h"
#include "model/kept_drawing.h"
#include "model/label_texts.h"
#include "model/symbol_drawing.h"
#include "model/write_problem.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

enum exit_status { exit_written = 0, exit_failed = 1, exit_usage = 2 };

using list_line = ::list_line;

// The lines of a list one at a time: false at its end.
using line_source = std::function<bool(list_line&)>;

// Lines of a list held whole, as list_reader reads a stream of it: UTF-8
// or UTF-16 after its mark, LF or CRLF, the final newline optional. An
// empty list has no lines.
std::vector<list_line> read_list(std::string_view bytes);
// The lines held, one at a time.
line_source lines_of(const std::vector<list_line>& lines);
// A list's lines as labels' texts, in their order.
label_texts label_texts_of(std::vector<list_line> lines);

// Whether a file name pattern holds {n}.
bool has_line_number(const std::string& pattern);

// The pattern with every {n} replaced by the line number.
std::string file_name(const std::string& pattern, std::size_t line);

// Draws the whole symbol of a text for a file, with the check character and
// the text under the bars when the options ask for them. Returns why it
// cannot be written (refused characters, too long; one line in Italian,
// lower case) or an empty string. The bound counts the symbol's characters
// (a Full ASCII pair is two), not the check character.
std::u16string symbol_for_export(const std::u16string& text, const code39::upper_caser& toupper,
                                 symbol_drawing& symbol, const symbol_options& options = {});

// What a printed page carries of a text: its symbol drawn whole, on a
// picture as wide as the symbol needs, once the text passes the checks of
// an export (the same characters, the same bound): so --print and Stampa
// never put a symbol on paper that an export would refuse.
struct print_drawing {
  kept_drawing whole{std::numeric_limits<int>::max()};
  // Why it cannot be printed (one line in Italian, lower case); empty when
  // it can.
  std::u16string problem;
};
print_drawing drawing_for_print(const std::u16string& text, const code39::upper_caser& toupper,
                                const symbol_options& options = {});

// Writes the symbol of a text (line 0) or of a list's line; returns an empty
// string when written, or why not (one line in Italian, lower case).
using symbol_writer = std::function<std::u16string(const symbol_drawing&, std::size_t line)>;
// The same, given the whole line (a table's record carries its file).
using line_writer = std::function<std::u16string(const symbol_drawing&, const list_line& line)>;
// Takes one line for the user (stderr).
using message_sink = std::function<void(const std::u16string&)>;

// Runs work(0) ... work(jobs - 1) at once and returns when all are done.
using parallel_runner = std::function<void(int jobs, const std::function<void(int worker)>& work)>;
// How many lines a batch of files draws at once, what runs them (once a
// batch), and the lock they share. One job draws each line as it is read;
// more take the lines one after the other as each is free, the files the
// same, the messages in line order. Without a runner or a lock, one job.
struct batch_jobs {
  int jobs = 1;
  parallel_runner run;
  // Whether a writer's failure is one every following line would meet (a
  // full disk, the folder gone): the batch then stops there and counts
  // the lines left instead of naming each. None: no failure is.
  std::shared_ptr<job_lock> lock;
  std::function<bool(const std::u16string& problem)> shared;
};

// One text: its symbol to the writer, or a message. The exit status.
int export_text(const std::u16string& text, const code39::upper_caser& toupper,
                const symbol_writer& write, const message_sink& say,
                const symbol_options& options = {});

// Every line whose text can be drawn goes to the writer; every other one,
// and every one the writer could not write, is named by its number. The
// rest is still written. exit_written when all were, else exit_failed.
// A stop asked (interruption::request) ends it between two lines, the
// line last written named: the status is then the stop's. With several
// jobs the writer is called on their threads, and what is written is still
// the lines up to one, none after.
int run_batch(const line_source& lines, const code39::upper_caser& toupper,
              const symbol_writer& write, const message_sink& say,
              const symbol_options& options = {}, const batch_jobs& jobs = {});
int run_batch(const line_source& lines, const code39::upper_caser& toupper,
              const line_writer& write, const message_sink& say, const symbol_options& options,
              const batch_jobs& jobs);
int run_batch(const std::vector<list_line>& lines, const code39::upper_caser& toupper,
              const symbol_writer& write, const message_sink& say,
              const symbol_options& options = {});

// One PDF, a page a line that could be drawn, each page written as it is
// made into the file open makes (opened at the first page; nothing is
// written when no line could be drawn, nor when a stop is asked before the
// last line), named once all lines are done. One job: its pages go out in
// line order, and drawing them in parallel gains nothing measurable (a page
// costs little beside the one file it goes to).
using file_opener = std::function<std::unique_ptr<file_sink>()>;
int run_batch_into_pdf(const line_source& lines, const code39::upper_caser& toupper,
                       const file_opener& open, const message_sink& say,
                       const symbol_options& options = {});
int run_batch_into_pdf(const std::vector<list_line>& lines, const code39::upper_caser& toupper,
                       const file_opener& open, const message_sink& say,
                       const symbol_options& options = {});

} // namespace batch
