#include "cli/batch.h"

#include "cli/held_bytes.h"
#include "cli/interruption.h"
#include "code39/full_ascii.h"
#include "formats/symbol_pdf.h"
#include "messages/messages.h"
#include "model/layout.h"
#include "model/utf8.h"

#include <algorithm>

namespace batch {

namespace {

std::size_t code_points(const std::u16string& s) {
  return std::size_t(
      std::count_if(s.begin(), s.end(), [](char16_t u) { return u < 0xDC00 || u > 0xDFFF; }));
}

} // namespace

std::vector<list_line> read_list(std::string_view bytes) {
  held_bytes in(bytes);
  list_reader reader(in, bounds::max_characters);
  std::vector<list_line> lines;
  for (list_line line; reader.next(line);)
    lines.push_back(std::move(line));
  return lines;
}

line_source lines_of(const std::vector<list_line>& lines) {
  return [&lines, next = std::size_t(0)](list_line& line) mutable {
    if (next == lines.size())
      return false;
    line = lines[next++];
    return true;
  };
}

bool has_line_number(const std::string& pattern) {
  return pattern.find("{n}") != std::string::npos;
}

std::string file_name(const std::string& pattern, std::size_t line) {
  const std::string number = std::to_string(line);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = pattern.find("{n}", from)) != std::string::npos; from = at + 3) {
    out.append(pattern, from, at - from);
    out += number;
  }
  out.append(pattern, from);
  return out;
}

std::u16string symbol_for_export(const std::u16string& text, const code39::upper_caser& toupper,
                                 symbol_drawing& symbol, const symbol_options& options) {
  symbol = {};
  // Decided before drawing: a line of a million characters costs nothing.
  const std::size_t typed = code_points(text);
  if (options.full_ascii) {
    const std::size_t in_symbol = code39::full_ascii_length(text);
    if (in_symbol > bounds::max_characters)
      return typed > bounds::max_characters
                 ? messages::too_long(typed, bounds::max_characters)
                 : messages::too_long_with_pairs(in_symbol, typed, bounds::max_characters);
  } else if (typed > bounds::max_characters) {
    return messages::too_long(typed, bounds::max_characters);
  }
  symbol = symbol_of(text, toupper, options);
  if (!symbol.outcome.drawn())
    return messages::refused_in_line(symbol.outcome);
  // Upper-casing may lengthen a text ("ß" becomes "SS").
  const std::size_t carried = symbol.outcome.encoded.size() - (options.check_character ? 1 : 0);
  if (carried > bounds::max_characters) {
    symbol = {};
    return messages::too_long(carried, bounds::max_characters);
  }
  return {};
}

print_drawing drawing_for_print(const std::u16string& text, const code39::upper_caser& toupper,
                                const symbol_options& options) {
  print_drawing out;
  symbol_drawing symbol;
  out.problem = symbol_for_export(text, toupper, symbol, options);
  if (out.problem.empty())
    draw_with_options(out.whole, text, toupper, options);
  return out;
}

int export_text(const std::u16string& text, const code39::upper_caser& toupper,
                const symbol_writer& write, const message_sink& say,
                const symbol_options& options) {
  symbol_drawing symbol;
  std::u16string problem = symbol_for_export(text, toupper, symbol, options);
  if (problem.empty())
    problem = write(symbol, 0);
  if (problem.empty())
    return exit_written;
  say(messages::on_command_line(problem));
  return exit_failed;
}

namespace {

// How far a batch got: the lines go to the writer in order until the list
// ends or a stop is asked between two of them.
struct progress {
  int status = exit_written;
  std::size_t last_written = 0;
  bool stopped = false;
};

// Why a line cannot be written before its writer is asked, or empty.
std::u16string problem_of(const list_line& line, const code39::upper_caser& toupper,
                          symbol_drawing& symbol, const symbol_options& options) {
  // An empty line would make a symbol nothing reads.
  return !line.refused.empty() ? line.refused
         : line.too_long       ? messages::too_long(line.too_long, bounds::max_characters)
         : !line.utf8          ? messages::not_utf8()
         : line.text.empty()   ? messages::empty_text()
                               : symbol_for_export(line.text, toupper, symbol, options);
}

// A line written may carry a note (the file a table's record made under
// another name).
void tell(progress& done, std::size_t line, const std::u16string& note,
          const std::u16string& problem, const message_sink& say) {
  if (problem.empty()) {
    done.last_written = line;
    if (!note.empty())
      say(messages::in_line(line, note));
  } else {
    say(messages::in_line(line, problem));
    done.status = exit_failed;
  }
}

progress write_lines(const line_source& lines, const code39::upper_caser& toupper,
                     const line_writer& write, const message_sink& say,
                     const symbol_options& options) {
  progress done;
  symbol_drawing symbol;
  for (list_line line; lines(line);) {
    if (interruption::requested()) {
      done.stopped = true;
      break;
    }
    std::u16string problem = problem_of(line, toupper, symbol, options);
    if (problem.empty())
      problem = write(symbol, line);
    tell(done, line.number, line.note, problem, say);
  }
  return done;
}

// What became of a line taken by a job, until the lines before it are told.
struct outcome {
  std::size_t number = 0;
  std::u16string note, problem;
  bool done = false;
};

// The jobs take the lines one at a time, in order, each drawing and writing
// the line it took; the threads are made once for the batch. A line's
// outcome waits in a ring until the lines before it are told, so the
// messages keep line order and memory stays flat whatever the list's
// length: a job a whole ring ahead of the oldest line not yet told waits
// for it. A job looks for a stop before it draws a line it read, as one job
// does, and finishes the one it took: the lines done are always the first
// ones.
progress write_lines_in_parallel(const line_source& lines, const code39::upper_caser& toupper,
                                 const line_writer& write, const message_sink& say,
                                 const symbol_options& options, const batch_jobs& jobs) {
  progress done;
  const std::size_t ring = 64 * std::size_t(jobs.jobs);
  std::vector<outcome> outcomes(ring);
  std::size_t taken = 0, told = 0;
  bool ended = false;
  job_lock& lock = *jobs.lock;
  jobs.run(jobs.jobs, [&](int) {
    list_line line;
    symbol_drawing symbol;
    lock.lock();
    for (;;) {
      while (!ended && taken == told + ring)
        lock.wait();
      if (!ended && !lines(line))
        ended = true;
      if (!ended && interruption::requested())
        ended = done.stopped = true;
      if (ended)
        break;
      const std::size_t mine = taken++;
      lock.unlock();
      std::u16string problem = problem_of(line, toupper, symbol, options);
      if (problem.empty())
        problem = write(symbol, line);
      // Freed by the thread that made it, into the memory that thread
      // allocates from: otherwise the symbols end in other threads' pools
      // and the peak creeps up with the list's length.
      symbol = symbol_drawing{};
      lock.lock();
      outcomes[mine % ring] = {line.number, line.note, std::move(problem), true};
      if (mine == told) {
        for (outcome* o; (o = &outcomes[told % ring])->done; ++told) {
          tell(done, o->number, o->note, o->problem, say);
          *o = outcome{};
        }
        lock.wake_all();
      }
    }
    lock.wake_all();
    lock.unlock();
  });
  return done;
}

} // namespace

int run_batch(const std::vector<list_line>& lines, const code39::upper_caser& toupper,
              const symbol_writer& write, const message_sink& say, const symbol_options& options) {
  return run_batch(lines_of(lines), toupper, write, say, options);
}

int run_batch(const line_source& lines, const code39::upper_caser& toupper,
              const symbol_writer& write, const message_sink& say, const symbol_options& options,
              const batch_jobs& jobs) {
  return run_batch(lines, toupper,
                   line_writer([&write](const symbol_drawing& s, const list_line& line) {
                     return write(s, line.number);
                   }),
                   say, options, jobs);
}

int run_batch(const line_source& lines, const code39::upper_caser& toupper,
              const line_writer& write, const message_sink& say, const symbol_options& options,
              const batch_jobs& jobs) {
  const progress done = jobs.jobs > 1 && jobs.run && jobs.lock
                            ? write_lines_in_parallel(lines, toupper, write, say, options, jobs)
                            : write_lines(lines, toupper, write, say, options);
  if (!done.stopped)
    return done.status;
  say(messages::on_command_line(messages::interrupted(done.last_written)));
  return interruption::requested();
}

int run_batch_into_pdf(const std::vector<list_line>& lines, const code39::upper_caser& toupper,
                       const file_opener& open, const message_sink& say,
                       const symbol_options& options) {
  return run_batch_into_pdf(lines_of(lines), toupper, open, say, options);
}

int run_batch_into_pdf(const line_source& lines, const code39::upper_caser& toupper,
                       const file_opener& open, const message_sink& say,
                       const symbol_options& options) {
  std::unique_ptr<file_sink> file;
  // The file is opened for the first page, so no line drawn writes nothing.
  symbol_pdf pdf([&](std::string_view bytes) {
    if (!file)
      file = open();
    file->append(bytes);
  });
  const auto add = [&pdf](const symbol_drawing& symbol, const list_line&) {
    pdf.add_page(symbol);
    return std::u16string();
  };
  const progress done = write_lines(lines, toupper, add, say, options);
  // Stopped before its last page: no file, and an old one stays as it was.
  if (done.stopped) {
    say(messages::on_command_line(messages::interrupted(0)));
    return interruption::requested();
  }
  int status = done.status;
  if (pdf.pages() == 0)
    return status;
  pdf.finish();
  // A write that failed on the way is told here, after the lines, as
  // when the file was written at the end.
  if (const std::u16string problem = file->commit(); !problem.empty()) {
    say(messages::on_command_line(problem));
    status = exit_failed;
  }
  return status;
}

} // namespace batch
