#include "cli/command_runner.h"

#include "cli/batch.h"
#include "cli/command_request.h"
#include "cli/label_run.h"
#include "code39/patterns.h"
#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "messages/label_messages.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/kept_drawing.h"
#include "model/symbol_options.h"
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
  int print();
  int sheet();

private:
  // The texts of the batch's list or series; nothing when there are none
  // (said, with the exit status in status).
  std::optional<std::vector<batch::list_line>> batch_lines(int& status);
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
  return batch::export_text(
      *text, upper_,
      [&](const symbol_drawing& s, std::size_t) {
        return platform_.write_file(path, bytes_of(s), true);
      },
      say_, r_.symbol);
}

std::optional<std::vector<batch::list_line>> runner::batch_lines(int& status) {
  if (plan_.series) {
    // A series' place from 1 stands for the line number.
    std::vector<batch::list_line> lines;
    lines.reserve(plan_.series->size());
    for (std::size_t i = 0; i < plan_.series->size(); ++i)
      lines.push_back({i + 1, plan_.series->text(i), true});
    return lines;
  }
  const std::string& list_name = *r_.batch;
  const std::optional<std::string> list = platform_.read_file(list_name);
  if (!list) {
    platform_.err(messages::usage_error(messages::list_unreadable(utf8::shown(list_name))));
    status = batch::exit_usage;
    return std::nullopt;
  }
  std::vector<batch::list_line> lines = batch::read_list(*list);
  if (lines.empty()) {
    status = failed(messages::empty_list(utf8::shown(list_name)));
    return std::nullopt;
  }
  return lines;
}

int runner::export_batch() {
  int status = batch::exit_written;
  const std::optional<std::vector<batch::list_line>> listed = batch_lines(status);
  if (!listed)
    return status;
  const std::vector<batch::list_line>& lines = *listed;
  const std::string& pattern = *r_.export_to;
  if (batch::has_line_number(pattern))
    return batch::run_batch(
        lines, upper_,
        [&](const symbol_drawing& s, std::size_t n) {
          return platform_.write_file(batch::file_name(pattern, n), bytes_of(s), false);
        },
        say_, r_.symbol);
  return batch::run_batch_into_pdf(
      lines, upper_, [&] { return platform_.open_file(pattern); }, say_, r_.symbol);
}

// Prints as File > Stampa does: the window's picture with the text drawn,
// the page composed from it, through the window's own print job.
int runner::print() {
  const std::optional<std::u16string> text = text_of(r_.texts.front());
  if (!text)
    return batch::exit_failed;
  kept_drawing picture;
  const code39::draw_outcome outcome = draw_with_options(picture, *text, upper_, r_.symbol);
  if (!outcome.drawn())
    return failed(messages::refused_in_line(outcome));
  const std::u16string problem =
      platform_.print(page_of(picture, platform_.colours()), r_.printer.value_or(""), plan_.copies);
  return problem.empty() ? batch::exit_written : failed(problem);
}

// A run of labels: its texts from the list, the series or the copies; its
// pages written into one PDF as they are made, or printed.
int runner::sheet() {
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
  } else {
    const std::optional<std::vector<batch::list_line>> listed = batch_lines(status);
    if (!listed)
      return status;
    std::vector<label_text> lines;
    lines.reserve(listed->size());
    for (const batch::list_line& l : *listed)
      lines.push_back({l.number, l.text, l.utf8});
    run.texts = list_of(std::move(lines));
  }

  const page_seen seen = [&](const label_page& page) {
    for (const filled_label& l : page.labels)
      if (l.blank()) {
        say_(messages::label_left_blank(l, page.number, run.texts.source));
        status = batch::exit_failed;
      }
  };
  if (r_.print) {
    const std::u16string problem =
        platform_.print_labels(run, plan_.offset, r_.printer.value_or(""), seen);
    return problem.empty() ? status : failed(problem);
  }
  const std::unique_ptr<file_sink> file = platform_.open_file(*r_.export_to);
  write_run_pdf(
      run, label_medium::pdf(), {}, upper_, [&](std::string_view bytes) { file->append(bytes); },
      seen);
  if (const std::u16string problem = file->commit(); !problem.empty())
    return failed(problem);
  return status;
}

} // namespace

int run_command(const std::vector<std::string>& args, command_platform& platform) {
  code39::loadpatterns();
  command_request request;
  if (const std::u16string problem = parse_command(args, request); !problem.empty()) {
    platform.err(messages::usage_error(problem));
    return batch::exit_usage;
  }
  if (request.help || request.version) {
    std::u16string text = request.help
                              ? messages::usage(platform.formats()) + messages::sheet_usage()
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
  runner run(request, plan, platform);
  if (request.sheet)
    return run.sheet();
  if (request.print)
    return run.print();
  return request.batch || request.series ? run.export_batch() : run.export_one();
}
