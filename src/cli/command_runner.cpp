#include "cli/command_runner.h"

#include "cli/batch.h"
#include "cli/command_request.h"
#include "cli/field_file_name.h"
#include "cli/label_run.h"
#include "cli/list_reader.h"
#include "cli/out_of_memory.h"
#include "cli/scan_verification.h"
#include "cli/table_reader.h"
#include "cli/table_source.h"
#include "code39/patterns.h"
#include "formats/print_size.h"
#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "formats/symbol_zpl.h"
#include "messages/label_messages.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "messages/verify_messages.h"
#include "model/bounds.h"
#include "model/kept_drawing.h"
#include "model/print_quality.h"
#include "model/symbol_options.h"
#include "model/table_labels.h"
#include "model/utf8.h"

namespace {

class runner {
public:
  runner(const command_request& r, const command_plan& p, command_platform& platform)
      : r_(r), plan_(p), platform_(platform),
        upper_([this](const std::u16string& s) { return platform_.upper(s); }),
        say_([this](const std::u16string& line) { platform_.err(line); }) {}

  int export_one();
  int export_batch();
  int export_table();
  int print();
  int sheet();

private:
  // A table opened, its header read and the templates read against it.
  struct table {
    std::unique_ptr<byte_source> in;
    std::unique_ptr<table_reader> reader;
    std::vector<std::u16string> header;
    table_fields fields;
    std::u16string shown;
  };
  std::optional<table> open_table(int& status);
  // After the last record: the status when reading failed on the way.
  std::optional<int> table_unreadable(const table& t);
  int usage(const std::u16string& what) {
    platform_.err(messages::usage_error(what));
    return batch::exit_usage;
  }
  int write_batch(const batch::line_source& lines);
  // How many lines a batch draws at once, and on what.
  batch::batch_jobs batch_jobs();
  // The lines of a list held whole, for a run of labels: its pages are
  // laid out from them. Nothing, with the status, when it cannot be read.
  std::optional<std::vector<batch::list_line>> list_lines(int& status);
  // The text of an argument, or nothing when its bytes are not UTF-8 (said).
  std::optional<std::u16string> text_of(const std::string& bytes);
  std::string bytes_of(const symbol_drawing& symbol);
  int failed(const std::u16string& what) {
    say_(messages::on_command_line(what));
    return batch::exit_failed;
  }

  const command_request& r_;
  const command_plan& plan_;
  command_platform& platform_;
  code39::upper_caser upper_;
  batch::message_sink say_;
};

// Has already told the user when it returns nothing, so callers return exit_failed without a
// message of their own. The status from failed() is dropped here because the return type has no
// room for it.
std::optional<std::u16string> runner::text_of(const std::string& bytes) {
  std::u16string text;
  if (utf8::decode(bytes, text))
    return text;
  failed(messages::argument_not_utf8(utf8::shown(bytes)));
  return std::nullopt;
}

std::string runner::bytes_of(const symbol_drawing& symbol) {
  switch (plan_.format) {
  case file_format::svg:
    return symbol_svg(symbol);
  case file_format::pdf: {
    symbol_pdf pdf;
    pdf.add_page(symbol);
    return pdf.finish();
  }
  case file_format::zpl:
    return label_zpl(label_of(symbol, plan_.dpi));
  default:
    return platform_.image_bytes(plan_.format, symbol, plan_.dpi);
  }
}

int runner::export_one() {
  const std::optional<std::u16string> text = text_of(r_.texts.front());
  if (!text)
    return batch::exit_failed;
  if (text->empty())
    return failed(messages::empty_text());
  const std::string& path = *r_.export_to;
  std::optional<print_size> size;
  int status = batch::exit_failed;
  // Nothing was written when memory ran out: the file is made whole or not
  // at all.
  if (ran_out_of_memory([&] {
        status = batch::export_text(
            *text, upper_,
            [&](const symbol_drawing& s, std::size_t) {
              if (plan_.format == file_format::png)
                size = print_size_of(s, plan_.dpi);
              return platform_.write_file(path, bytes_of(s), true);
            },
            say_, plan_.symbol);
      }))
    return failed(messages::out_of_memory(messages::file_named(utf8::shown(path))));
  // Written, and the user may think it true size: say how it prints.
  if (status == batch::exit_written && size && size->off())
    say_(messages::on_command_line(
        messages::png_size_note(plan_.dpi, size->file_mm, size->true_mm)));
  return status;
}

int runner::export_batch() {
  platform_.catch_interruptions();
  if (plan_.series) {
    // A series' place from 1 stands for the line number.
    std::size_t next = 0;
    const batch::line_source lines = [&](list_line& line) {
      if (next == plan_.series->size())
        return false;
      line = list_line{next + 1, plan_.series->text(next), true, 0, false};
      ++next;
      return true;
    };
    return write_batch(lines);
  }
  const std::string& list_name = *r_.batch;
  const std::u16string shown = list_name == "-" ? u"-" : utf8::shown(list_name);
  read_problem why = read_problem::other;
  const std::unique_ptr<byte_source> in = platform_.open_list(list_name, why);
  if (!in) {
    platform_.err(messages::usage_error(messages::list_unreadable(shown, why)));
    return batch::exit_usage;
  }
  // Read as it goes, a line at a time: memory stays flat whatever the
  // list's length. The first line is read ahead, to tell an empty list.
  list_reader reader(*in, bounds::max_characters);
  list_line first;
  bool ahead = reader.next(first);
  const auto unreadable = [&]() -> std::optional<int> {
    if (reader.not_text()) {
      platform_.err(messages::on_command_line(messages::list_not_text(shown, reader.utf32())));
      return batch::exit_usage;
    }
    if (reader.failed()) {
      platform_.err(messages::on_command_line(messages::list_unreadable(shown)));
      return batch::exit_usage;
    }
    return std::nullopt;
  };
  if (!ahead) {
    if (const std::optional<int> status = unreadable())
      return *status;
    return failed(messages::empty_list(shown));
  }
  const batch::line_source lines = [&](list_line& line) {
    if (ahead) {
      line = std::move(first);
      ahead = false;
      return true;
    }
    return reader.next(line);
  };
  const int status = write_batch(lines);
  if (const std::optional<int> stopped = unreadable())
    return *stopped;
  return status;
}

batch::batch_jobs runner::batch_jobs() {
  batch::batch_jobs jobs;
  jobs.jobs = plan_.jobs ? plan_.jobs : platform_.processors();
  if (!platform_.draws_in_parallel(plan_.format, plan_.symbol))
    jobs.jobs = 1;
  jobs.run = [this](int n, const std::function<void(int)>& work) {
    platform_.in_parallel(n, work);
  };
  // Either slash, as Windows takes them; on Linux a backslash in a name
  // only makes this more cautious.
  const std::string& pattern = *r_.export_to;
  const std::size_t folder_end = pattern.find_last_of("/\\");
  const bool one_folder = folder_end == std::string::npos ||
                          pattern.substr(0, folder_end).find("{n}") == std::string::npos;
  jobs.shared = [one_folder](const std::u16string& problem) {
    return messages::shared_by_every_file(problem, one_folder);
  };
  jobs.lock = platform_.lock_for_jobs();
  return jobs;
}

int runner::write_batch(const batch::line_source& lines) {
  const std::string& pattern = *r_.export_to;
  const batch::batch_jobs jobs = batch_jobs();
  return batch::has_line_number(pattern)
             ? batch::run_batch(
                   lines, upper_,
                   [&](const symbol_drawing& s, std::size_t n) {
                     return platform_.write_file(batch::file_name(pattern, n), bytes_of(s), false);
                   },
                   say_, plan_.symbol, jobs)
             : batch::run_batch_into_pdf(
                   lines, upper_, [&] { return platform_.open_file(pattern); }, say_, plan_.symbol);
}

std::optional<std::vector<batch::list_line>> runner::list_lines(int& status) {
  const std::string& list_name = *r_.batch;
  const std::u16string shown = list_name == "-" ? u"-" : utf8::shown(list_name);
  read_problem why = read_problem::other;
  const std::unique_ptr<byte_source> in = platform_.open_list(list_name, why);
  if (!in) {
    platform_.err(messages::usage_error(messages::list_unreadable(shown, why)));
    status = batch::exit_usage;
    return std::nullopt;
  }
  list_reader reader(*in, bounds::max_characters);
  std::vector<batch::list_line> lines;
  for (list_line line; reader.next(line);)
    lines.push_back(std::move(line));
  if (reader.not_text() || reader.failed()) {
    platform_.err(messages::on_command_line(reader.not_text()
                                                ? messages::list_not_text(shown, reader.utf32())
                                                : messages::list_unreadable(shown)));
    status = batch::exit_usage;
    return std::nullopt;
  }
  if (lines.empty()) {
    status = failed(messages::empty_list(shown));
    return std::nullopt;
  }
  return lines;
}

std::optional<runner::table> runner::open_table(int& status) {
  table t;
  const std::string& name = *r_.csv;
  t.shown = name == "-" ? u"-" : utf8::shown(name);
  read_problem why = read_problem::other;
  t.in = platform_.open_list(name, why);
  if (!t.in) {
    status = usage(messages::table_unreadable(t.shown));
    return std::nullopt;
  }
  t.reader = std::make_unique<table_reader>(*t.in, longest_table_line);
  if (!t.reader->header(t.header)) {
    if (const std::optional<int> bad = table_unreadable(t))
      status = *bad;
    else
      status = failed(messages::empty_table(t.shown));
    return std::nullopt;
  }
  // The templates as typed: an argument that is not UTF-8 is said as such.
  const auto typed = [&](const std::string& bytes,
                         const char16_t* option) -> std::optional<typed_template> {
    std::u16string text;
    if (!utf8::decode(bytes, text)) {
      status = usage(messages::argument_not_utf8(utf8::shown(bytes)));
      return std::nullopt;
    }
    return typed_template{option, std::move(text)};
  };
  std::optional<typed_template> code;
  if (r_.code && !(code = typed(*r_.code, u"--code")))
    return std::nullopt;
  std::vector<typed_template> lines;
  for (const std::string& line : r_.lines) {
    std::optional<typed_template> made = typed(line, u"--line");
    if (!made)
      return std::nullopt;
    lines.push_back(std::move(*made));
  }
  fields_reading fields = read_fields(t.header, code, lines);
  if (!fields.fields) {
    status = usage(fields.problem);
    return std::nullopt;
  }
  t.fields = std::move(*fields.fields);
  return t;
}

std::optional<int> runner::table_unreadable(const table& t) {
  if (t.reader->not_text() || t.reader->failed()) {
    platform_.err(messages::on_command_line(t.reader->not_text()
                                                ? messages::table_not_text(t.shown)
                                                : messages::table_unreadable(t.shown)));
    return batch::exit_usage;
  }
  return std::nullopt;
}

// A table's records as a batch: a symbol a record, each file named by the
// pattern from its fields, or one PDF.
int runner::export_table() {
  platform_.catch_interruptions();
  int status = batch::exit_written;
  std::optional<table> t = open_table(status);
  if (!t)
    return status;
  std::u16string unknown;
  const std::optional<field_file_name> pattern =
      field_file_name::read(*r_.export_to, t->header, unknown);
  if (!pattern)
    return usage(messages::unknown_field(u"--export", unknown, t->header));
  if (!pattern->varies() && plan_.format != file_format::pdf)
    return usage(messages::pattern_without_field(utf8::shown(*r_.export_to)));

  bool any = false;
  const batch::line_source lines = [&](list_line& line) {
    table_row row;
    if (!t->reader->next(row))
      return false;
    any = true;
    const label_text text = text_of_record(t->fields, row);
    line = list_line{row.number, text.text, text.utf8, 0, {}, {}, {}};
    if (text.fault != record_fault::none) {
      line.refused = messages::record_refused(text);
    } else if (pattern->varies() && text.utf8) {
      field_file_name::made made = pattern->name(row.number, row.fields);
      const std::u16string shown = utf8::shown(made.name);
      if (made.refused == field_file_name::refusal::reserved)
        line.refused = messages::file_name_reserved(shown);
      else if (made.refused == field_file_name::refusal::leaves_folder)
        line.refused = messages::file_name_leaves_folder(shown);
      else if (made.replaced)
        line.note = messages::file_name_replaced(shown);
      line.file = std::move(made.name);
    }
    return true;
  };
  const batch::batch_jobs jobs = batch_jobs();
  if (pattern->varies())
    status = batch::run_batch(
        lines, upper_, batch::line_writer([&](const symbol_drawing& s, const list_line& line) {
          return platform_.write_file(line.file, bytes_of(s), false);
        }),
        say_, plan_.symbol, jobs);
  else
    status = batch::run_batch_into_pdf(
        lines, upper_, [&] { return platform_.open_file(*r_.export_to); }, say_, plan_.symbol);
  if (const std::optional<int> bad = table_unreadable(*t))
    return *bad;
  if (!any)
    return failed(messages::empty_table(t->shown));
  return status;
}

// Prints as File > Stampa does: the window's picture with the text drawn
// whole, the page composed from it, through the window's own print job
// within its bound.
int runner::print() {
  const std::optional<std::u16string> text = text_of(r_.texts.front());
  if (!text)
    return batch::exit_failed;
  // The export's checks and bound, before any printing starts; the page
  // carries the whole symbol, however wide.
  const batch::print_drawing drawing = batch::drawing_for_print(*text, upper_, plan_.symbol);
  if (!drawing.problem.empty())
    return failed(drawing.problem);
  // A request that names no printer reaches the platform as an empty name.
  const std::u16string problem = platform_.print(page_of(drawing.whole, platform_.colours()),
                                                 r_.printer.value_or(""), plan_.copies);
  return problem.empty() ? batch::exit_written : failed(problem);
}

// A run of labels: its texts from the list, the series or the copies; its
// pages written into one PDF as they are made, or printed.
int runner::sheet() {
  if (r_.test_page) {
    if (r_.print) {
      const std::u16string problem =
          platform_.print_test_page(*plan_.sheet, plan_.offset, r_.printer.value_or(""));
      return problem.empty() ? batch::exit_written : failed(problem);
    }
    // On the page's own twips: a PDF is never moved by a calibration.
    const std::unique_ptr<file_sink> file = platform_.open_file(*r_.export_to);
    write_test_page_pdf(*plan_.sheet, label_medium::pdf(), {},
                        [&](std::string_view bytes) { file->append(bytes); });
    const std::u16string problem = file->commit();
    return problem.empty() ? batch::exit_written : failed(problem);
  }
  label_run run;
  run.sheet = *plan_.sheet;
  run.start = plan_.start;
  run.look = plan_.look;
  int status = batch::exit_written;
  if (plan_.label_copies > 0) {
    const std::optional<std::u16string> text = text_of(r_.texts.front());
    if (!text)
      return batch::exit_failed;
    if (text->empty())
      return failed(messages::empty_text());
    run.texts = copies_of(*text, plan_.label_copies);
  } else if (plan_.series) {
    run.texts = series_of(*plan_.series);
  } else if (r_.csv) {
    std::optional<table> t = open_table(status);
    if (!t)
      return status;
    run.texts = table_texts(*t->reader, t->fields);
    if (const std::optional<int> bad = table_unreadable(*t))
      return *bad;
    if (run.texts.count == 0)
      return failed(messages::empty_table(t->shown));
  } else {
    std::optional<std::vector<batch::list_line>> listed = list_lines(status);
    if (!listed)
      return status;
    run.texts = batch::label_texts_of(std::move(*listed));
  }

  // When the first label is left blank, every one is, for the same
  // reason: said once; nothing is written or printed.
  if (first_stands_for_all(run.texts.source) && run.texts.count > 0) {
    const label_page first = run.page(0, label_medium::pdf(), upper_);
    if (!first.labels.empty() && first.labels.front().blank()) {
      say_(messages::label_left_blank(first.labels.front(), 1, run.texts.source));
      return failed(messages::every_label_blank(run.texts.count, r_.print));
    }
  }
  // The figures the dialog marks, for the longest symbol of the run: the
  // one with the least quiet zone.
  std::optional<print_quality> least;
  int dpi = 0;
  bool drawn = false;
  const page_seen seen = [&](const label_page& page) {
    for (const filled_label& l : page.labels)
      if (l.blank()) {
        say_(messages::label_left_blank(l, page.number, run.texts.source));
        status = batch::exit_failed;
      } else {
        drawn = true;
      }
    if (const std::optional<print_quality> q = page_quality(page);
        q && (!least || q->quiet_zone_mm < least->quiet_zone_mm)) {
      least = q;
      dpi = page.medium.dpi_x;
    }
  };
  const auto warn = [&] {
    if (least)
      for (const messages::quality_line& line : messages::quality_lines(*least, dpi))
        if (line.low)
          say_(messages::on_command_line(messages::quality_warning(line.text)));
  };
  if (r_.print) {
    const std::u16string problem =
        platform_.print_labels(run, plan_.offset, r_.printer.value_or(""), seen);
    if (!problem.empty())
      return failed(problem);
    warn();
    return status;
  }
  const std::unique_ptr<file_sink> file = platform_.open_file(*r_.export_to);
  const byte_sink out = [&](std::string_view bytes) { file->append(bytes); };
  // Not committed when memory ran out: no partial file, an old one kept as
  // it was.
  if (ran_out_of_memory([&] {
        if (plan_.format == file_format::zpl)
          write_run_zpl(run, plan_.dpi, upper_, out, seen);
        else
          write_run_pdf(run, label_medium::pdf(), {}, upper_, out, seen);
      }))
    return failed(messages::out_of_memory(messages::file_named(utf8::shown(*r_.export_to))));
  // Pages of blank labels are no use to anyone: the file is not made, an
  // old one stays as it was.
  if (!drawn)
    return failed(messages::every_label_blank(0, false));
  if (const std::u16string problem = file->commit(); !problem.empty())
    return failed(problem);
  warn();
  return status;
}

} // namespace

namespace {

int run_request(const std::vector<std::string>& args, command_platform& platform);

} // namespace

int run_command(const std::vector<std::string>& args, command_platform& platform) {
  // Where a line or a file is made, running out of memory is told there;
  // anywhere else, told here, in Italian, rather than ending the program.
  int status = batch::exit_failed;
  if (ran_out_of_memory([&] { status = run_request(args, platform); }))
    platform.err(messages::on_command_line(messages::out_of_memory(u"questa richiesta")));
  return status;
}

namespace {

int run_request(const std::vector<std::string>& args, command_platform& platform) {
  code39::loadpatterns();
  command_request request;
  if (const std::u16string problem = parse_command(args, request); !problem.empty()) {
    platform.err(messages::usage_error(problem));
    return batch::exit_usage;
  }
  if (request.help || request.version) {
    std::u16string text = request.help ? messages::usage(platform.formats()) +
                                             messages::sheet_usage() + messages::verify_usage()
                                       : texts::version;
    if (!request.help)
      text += u'\n';
    if (platform.out(text))
      return batch::exit_written;
    platform.err(messages::on_command_line(messages::output_failed()));
    return batch::exit_failed;
  }
  const command_plan plan = check_request(request, platform.writes_emf(), platform.formats());
  if (!plan.problem.empty()) {
    platform.err(messages::usage_error(plan.problem));
    return batch::exit_usage;
  }
  if (request.sheets) {
    if (platform.out(messages::sheet_list()))
      return batch::exit_written;
    platform.err(messages::on_command_line(messages::output_failed()));
    return batch::exit_failed;
  }
  if (request.verify)
    return verify_scan(request, plan, platform);
  runner run(request, plan, platform);
  if (request.sheet)
    return run.sheet();
  if (request.print)
    return run.print();
  if (request.csv)
    return run.export_table();
  return request.batch || request.series ? run.export_batch() : run.export_one();
}

} // namespace
