/*
 * Takes one command from its arguments to an exit status. parse fills an options value,
 * check_request turns the request in it into a plan or a problem, and the runner then prints,
 * exports a list or exports one text. The batch functions do the work on the texts and get lambdas
 * that write the files and report lines through the runner's console. The patterns are loaded and
 * COM is started before the runner begins.
 */
#include "win32/command_line.h"

#include "cli/batch.h"
#include "cli/command_request.h"
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "formats/symbol_bitmap.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/print_answer.h"
#include "model/printed_page.h"
#include "win32/console.h"
#include "win32/gdi_color.h"
#include "win32/print_worker.h"
#include "win32/symbol_files.h"
#include "win32/user_locale.h"

#include <objbase.h>
#include <optional>
#include <windows.h>
#include <winspool.h>

namespace {

struct options {
  command_request request;
  bool help = false, version = false;
  // --check and --hri: the window's Opzioni, for this run only.
  symbol_options symbol;
};

bool takes_value(const std::u16string& name) {
  return name == u"--export" || name == u"--batch" || name == u"--printer" || name == u"--dpi" ||
         name == u"--copies";
}

// Called once takes_value has accepted the name, so the last return stands for --copies. A name
// added to takes_value alone would have its value stored as the copies.
std::optional<std::u16string>* value_slot(options& o, const std::u16string& name) {
  if (name == u"--export")
    return &o.request.export_to;
  if (name == u"--batch")
    return &o.request.batch;
  if (name == u"--printer")
    return &o.request.printer;
  if (name == u"--dpi")
    return &o.request.dpi;
  return &o.request.copies;
}

// Options as QCommandLineParser reads them on the Qt program: "--name
// value" or "--name=value", texts anywhere, everything after "--" a text.
std::u16string parse(const std::vector<std::u16string>& args, options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::u16string& a = args[i];
    if (a == u"--") {
      // i still points at the "--", so the texts start one past it; after it even "--print" is a
      // text.
      o.request.texts.insert(o.request.texts.end(), args.begin() + std::ptrdiff_t(i) + 1,
                             args.end());
      break;
    }
    // An empty argument and a lone "-" are texts too.
    if (a.size() < 2 || a[0] != u'-') {
      o.request.texts.push_back(a);
      continue;
    }
    // Without a "=" eq is npos, and substr then takes the whole argument as the name.
    const std::size_t eq = a.find(u'=');
    const std::u16string name = a.substr(0, eq);
    if (name == u"--help" || name == u"-h" || name == u"-?") {
      o.help = true;
    } else if (name == u"--version" || name == u"-v") {
      o.version = true;
    } else if (name == u"--print") {
      o.request.print = true;
    } else if (name == u"--check") {
      o.symbol.check_character = true;
    } else if (name == u"--hri") {
      o.symbol.caption = true;
    } else if (takes_value(name)) {
      // "--dpi=300" yields "300" from the same argument; "--dpi 300" takes the next one, and ++i
      // keeps it from being read again as a text. The next argument is taken whatever it looks
      // like, so "--export --print" names a file "--print". "--dpi=" stores an empty value, and an
      // option given twice keeps the last one.
      std::u16string value;
      if (eq != std::u16string::npos)
        value = a.substr(eq + 1);
      else if (i + 1 < args.size())
        value = args[++i];
      else
        return messages::missing_value(name);
      *value_slot(o, name) = value;
      // Passes over the test below, which refuses a "=" on options without a value.
      continue;
    } else {
      return messages::unknown_option(name);
    }
    // "--print=yes" ends here: the flag is already set, but the problem returned stops the run
    // before it is used.
    if (eq != std::u16string::npos)
      return messages::unknown_option(a);
  }
  return {};
}

// wchar_t is 16 bits wide on Windows, so the UTF-16 units go over one for one, surrogates
// included.
std::wstring wide(const std::u16string& s) { return {s.begin(), s.end()}; }

// The whole of a file, or nothing when it cannot be read.
std::optional<std::string> read_file(const std::u16string& path) {
  // Sharing for reading alone makes the open fail while another program holds the file open for
  // writing, so a list is not read half written.
  HANDLE f = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE)
    return std::nullopt;
  std::string bytes;
  char buf[65536];
  DWORD got = 0;
  bool ok = true;
  // At the end of the file ReadFile succeeds with got at 0, so ok still tells a finished read from
  // a broken one. After an error the bytes already read are dropped.
  while ((ok = ReadFile(f, buf, sizeof buf, &got, nullptr)) && got > 0)
    bytes.append(buf, got);
  CloseHandle(f);
  if (!ok)
    return std::nullopt;
  return bytes;
}

// Holds the one console of a run, so the output handles are settled once, before the arguments are
// read.
class runner {
public:
  int run(const std::vector<std::u16string>& args);

private:
  int usage(const std::u16string& what) {
    console_.err(messages::usage_error(what));
    return batch::exit_usage;
  }
  void say(const std::u16string& line) { console_.err(line); }
  int export_one(const options& o, int dpi);
  int export_batch(const options& o, int dpi);
  int print(const options& o, int copies);

  console console_;
};

// A parse problem comes before everything else, even --help. Help and version are answered before
// check_request sees the request, so they need no text or file beside them, and help wins when
// both are given.
int runner::run(const std::vector<std::u16string>& args) {
  options o;
  if (const std::u16string problem = parse(args, o); !problem.empty())
    return usage(problem);
  if (o.help) {
    console_.out(messages::usage(texts::formats_win32));
    return batch::exit_written;
  }
  if (o.version) {
    console_.out(texts::version);
    return batch::exit_written;
  }
  const command_plan plan = check_request(o.request, true, texts::formats_win32);
  if (!plan.problem.empty())
    return usage(plan.problem);
  // What follows reads export_to, batch and the first text without testing for them, and so relies
  // on check_request to have refused a request that lacks what its path needs.
  if (o.request.print)
    return print(o, plan.copies);
  return o.request.batch ? export_batch(o, plan.dpi) : export_one(o, plan.dpi);
}

// The format comes from the path's name. The writer ignores the number it is passed, since there
// is one text and one file.
int runner::export_one(const options& o, int dpi) {
  const std::u16string& path = *o.request.export_to;
  const file_format format = format_of(path);
  return batch::export_text(
      o.request.texts.front(), upper_by_user_locale,
      [&](const symbol_drawing& s, std::size_t) { return write_symbol_file(path, format, s, dpi); },
      [&](const std::u16string& line) { say(line); }, o.symbol);
}

// A pattern with a place for the line number gives a file for each symbol written; without one the
// list goes into a single PDF under the pattern's own name.
int runner::export_batch(const options& o, int dpi) {
  const std::u16string& pattern = *o.request.export_to;
  const file_format format = format_of(pattern);
  const bool one_pdf = !batch::has_line_number(pattern);
  const std::optional<std::string> list = read_file(*o.request.batch);
  // A list that cannot be read ends the run as a usage error, before a symbol is drawn.
  if (!list)
    return usage(messages::list_unreadable(*o.request.batch));
  const std::vector<batch::list_line> lines = batch::read_list(*list);
  const auto sink = [&](const std::u16string& line) { say(line); };
  if (!one_pdf)
    return batch::run_batch(
        lines, upper_by_user_locale,
        [&](const symbol_drawing& s, std::size_t n) {
          return write_symbol_file(batch::file_name(pattern, n), format, s, dpi, false);
        },
        sink, o.symbol);

  return batch::run_batch_into_pdf(
      lines, upper_by_user_locale,
      [&](const std::string& bytes) {
        return write_bytes(pattern, {bytes.begin(), bytes.end()});
      },
      sink, o.symbol);
}

// Prints as File > Stampa does: the window's picture with the text drawn
// whole, through the window's own print job, within the window's bound.
int runner::print(const options& o, int copies) {
  // A text that cannot be drawn is reported here, and no print order is made for it.
  batch::print_drawing drawing =
      batch::drawing_for_print(o.request.texts.front(), upper_by_user_locale, o.symbol);
  if (!drawing.problem.empty()) {
    say(messages::on_command_line(drawing.problem));
    return batch::exit_failed;
  }
  const page_colors colors{from_colorref(GetSysColor(COLOR_MENU)),
                           from_colorref(GetSysColor(COLOR_WINDOW))};
  // The order lives on the heap and is not touched again once print_and_wait has it: the wait is
  // bounded, and may end with the print service still silent.
  auto* order = new print_order{};
  order->page = page_of(drawing.whole, colors);
  order->printer = o.request.printer.value_or(std::u16string());
  order->copies = copies;
  const print_answer answer = print_and_wait(order, print_answer_seconds);
  // printed returns at once; the other answers report one line and leave the switch for
  // exit_failed.
  switch (answer.what) {
  case print_answer::status::printed:
    return batch::exit_written;
  case print_answer::status::no_default_printer:
    say(messages::on_command_line(messages::one_line(messages::no_printer())));
    break;
  case print_answer::status::no_such_printer:
    say(messages::on_command_line(messages::one_line(messages::no_such_printer(answer.printer))));
    break;
  case print_answer::status::no_sheet:
    say(messages::on_command_line(
        messages::one_line(messages::wider_than_paper(answer.printer, answer.page_mm))));
    break;
  case print_answer::status::silent:
    say(messages::on_command_line(
        messages::one_line(messages::print_service_silent(print_answer_seconds))));
    break;
  case print_answer::status::failed:
    say(messages::on_command_line(messages::one_line(messages::print_failed())));
    break;
  }
  return batch::exit_failed;
}

} // namespace

int run_command_line(const std::vector<std::u16string>& args) {
  code39::loadpatterns();
  // COM once for the whole run: PNG files go through WIC.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // The runner is a temporary, so its console handle is closed by the end of this statement,
  // before COM is shut down.
  const int status = runner().run(args);
  // S_FALSE, for a thread that already had COM, counts as success and needs its CoUninitialize as
  // well; a failed start must not be balanced.
  if (SUCCEEDED(com))
    CoUninitialize();
  return status;
}
