#include "cli/batch.h"

#include "cli/held_bytes.h"
#include "cli/interruption.h"
#include "cli/out_of_memory.h"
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

label_texts label_texts_of(std::vector<list_line> lines) {
  std::vector<label_text> texts;
  texts.reserve(lines.size());
  for (list_line& l : lines)
    texts.push_back({l.number, std::move(l.text), l.utf8, l.nul});
  return list_of(std::move(texts));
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
  // Stopped at a failure every following line would share: the lines not
  // written after it.
  bool halted = false;
  std::size_t left = 0;
};

// After a shared failure: the rest of the list, counted, not written.
void count_the_rest(progress& done, const line_source& lines) {
  done.halted = true;
  for (list_line line; lines(line);)
    ++done.left;
}

// Why a line cannot be written before its writer is asked, or empty.
std::u16string problem_of(const list_line& line, const code39::upper_caser& toupper,
                          symbol_drawing& symbol, const symbol_options& options) {
  // An empty line would make a symbol nothing reads.
  return !line.refused.empty() ? line.refused
         : line.too_long       ? messages::too_long(line.too_long, bounds::max_characters)
         : line.nul            ? messages::holds_nul()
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

// What became of a line, until the lines before it are told.
struct outcome {
  std::size_t number = 0;
  std::u16string note, problem;
  bool done = false;
  bool written_or_failed = false; // given to the writer
  bool no_memory = false;
};

// A line drawn and, when it draws, written. Memory too short for it is the
// line's problem: on a job's thread it would end the program.
outcome draw_and_write(const list_line& line, const code39::upper_caser& toupper,
                       symbol_drawing& symbol, const symbol_options& options,
                       const line_writer& write) {
  outcome o;
  o.number = line.number;
  o.note = line.note;
  if (ran_out_of_memory([&] {
        o.problem = problem_of(line, toupper, symbol, options);
        o.written_or_failed = o.problem.empty();
        if (o.written_or_failed)
          o.problem = write(symbol, line);
      })) {
    symbol = symbol_drawing{};
    o.problem = messages::out_of_memory_line();
    o.no_memory = true;
  }
  o.done = true;
  return o;
}

// Whether the batch stops at the line: what is written stays, and memory
// too short for one line is short for the next as well; a failure every
// following line would share is not met again line by line.
bool halts(const outcome& o, const batch_jobs& jobs) {
  return o.no_memory ||
         (o.written_or_failed && !o.problem.empty() && jobs.shared && jobs.shared(o.problem));
}

progress write_lines(const line_source& lines, const code39::upper_caser& toupper,
                     const line_writer& write, const message_sink& say,
                     const symbol_options& options, const batch_jobs& jobs = {}) {
  progress done;
  symbol_drawing symbol;
  for (list_line line; lines(line);) {
    if (interruption::requested()) {
      done.stopped = true;
      break;
    }
    const outcome o = draw_and_write(line, toupper, symbol, options, write);
    tell(done, o.number, o.note, o.problem, say);
    if (halts(o, jobs)) {
      count_the_rest(done, lines);
      break;
    }
  }
  return done;
}

// The jobs take the lines one at a time, in order, each drawing and writing
// the line it took; the threads are made once for the batch. A line's
// outcome waits in the ring until the lines before it are told, so the
// messages keep line order and memory stays flat whatever the list's
// length: a job a whole ring ahead of the oldest line not yet told waits
// for it. A job looks for a stop before it draws a line it read, as one job
// does, and finishes the one it took: the lines done are always the first
// ones. At a failure every following line would share, no job takes
// another line, and the lines after it are counted, not named.
progress write_lines_in_parallel(const line_source& lines, const code39::upper_caser& toupper,
                                 const line_writer& write, const message_sink& say,
                                 const symbol_options& options, const batch_jobs& jobs,
                                 std::vector<outcome>& outcomes) {
  progress done;
  const std::size_t ring = outcomes.size();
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
      outcome o = draw_and_write(line, toupper, symbol, options, write);
      // Freed by the thread that made it, into the memory that thread
      // allocates from: otherwise the symbols end in other threads' pools
      // and the peak creeps up with the list's length.
      symbol = symbol_drawing{};
      lock.lock();
      outcomes[mine % ring] = std::move(o);
      if (mine == told) {
        for (outcome* t; (t = &outcomes[told % ring])->done; ++told) {
          // After a shared failure, as one job would, every line not
          // written is counted with the rest, not named.
          if (done.halted) {
            if (!t->problem.empty())
              ++done.left;
          } else {
            tell(done, t->number, t->note, t->problem, say);
            if (halts(*t, jobs))
              done.halted = ended = true;
          }
          *t = outcome{};
        }
        lock.wake_all();
      }
    }
    lock.wake_all();
    lock.unlock();
  });
  if (done.halted && !done.stopped)
    count_the_rest(done, lines);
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
  std::vector<outcome> outcomes;
  bool parallel = jobs.jobs > 1 && jobs.run && jobs.lock;
  if (parallel) {
    // No room for the jobs' ring: one job writes the same files.
    if (ran_out_of_memory([&] { outcomes.resize(64 * std::size_t(jobs.jobs)); }))
      parallel = false;
  }
  const progress done =
      parallel ? write_lines_in_parallel(lines, toupper, write, say, options, jobs, outcomes)
               : write_lines(lines, toupper, write, say, options, jobs);
  if (done.halted) {
    if (done.left > 0)
      say(messages::on_command_line(messages::rest_not_written(done.left)));
    return exit_failed;
  }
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
  // Memory ran out on a page: the PDF is not finished, so not made.
  if (done.halted) {
    say(messages::on_command_line(messages::interrupted(0)));
    return exit_failed;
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
