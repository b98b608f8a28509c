/*
 * Turns the program's arguments into files, printed pages or help text, and into an exit status.
 * run parses the arguments, answers --help and --version itself, has check_request judge the rest,
 * then hands over either to print or to export_files, which draws one text or a batch list. What
 * goes wrong is told on stderr through say, while stdout carries the help and the version. The
 * application object is made late, once the kind of output is known, since Qt allows one per
 * process and its platform is fixed when it is built.
 */
#include "qt/command_line.h"

#include "cli/batch.h"
#include "cli/command_request.h"
#include "code39/patterns.h"
#include "formats/symbol_bitmap.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "qt/command_line_print.h"
#include "qt/symbol_files.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace command_line {

namespace {

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }

void say(const std::u16string& line) {
  const QByteArray bytes = qs(line).toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

int usage_error(const std::u16string& what) {
  say(messages::usage_error(what));
  return batch::exit_usage;
}

std::u16string upper_by_system_locale(const std::u16string& text) {
  return QLocale::system().toUpper(QString::fromStdU16String(text)).toStdU16String();
}

// The options declared with a value in run. The two lists must agree, or a missing value gets Qt's
// wording instead of the program's own.
const char* const value_options[] = {"--export", "--batch", "--dpi", "--printer", "--copies"};

// Why the parser stopped, in Italian.
std::u16string parse_problem(const QCommandLineParser& parser, const QStringList& args) {
  if (!parser.unknownOptionNames().isEmpty()) {
    const QString name = parser.unknownOptionNames().first();
    return messages::unknown_option(((name.size() == 1 ? "-" : "--") + name).toStdU16String());
  }
  // With no unknown option, a last argument that is itself an option wanting a value means the
  // value was left off: for --export a.png --dpi the answer names --dpi. Anything else falls back
  // to the parser's own text.
  if (!args.isEmpty())
    for (const char* option : value_options)
      if (args.last() == QLatin1String(option))
        return messages::missing_value(QString(option).toStdU16String());
  return parser.errorText().toStdU16String();
}

// --check and --hri: the window's Opzioni, for this run only.
symbol_options options_of(const QCommandLineParser& parser) {
  symbol_options options;
  options.check_character = parser.isSet("check");
  options.caption = parser.isSet("hri");
  return options;
}

// One text goes to one file. A list goes to a file per line or, when the target has no line number
// in it, to one PDF. The patterns are loaded before any symbol is drawn.
int export_files(const QCommandLineParser& parser, int dpi) {
  const symbol_options options = options_of(parser);
  const QString target = parser.value("export");
  const file_format format = format_of(target.toStdU16String());
  code39::loadpatterns();

  if (!parser.isSet("batch")) {
    const auto write = [&](const symbol_drawing& symbol, std::size_t) {
      return symbol_files::write(target, symbol_files::bytes_of(format, symbol, dpi));
    };
    return batch::export_text(parser.positionalArguments().first().toStdU16String(),
                              upper_by_system_locale, write, say, options);
  }

  const QString list_name = parser.value("batch");
  QFile list(list_name);
  if (!list.open(QIODevice::ReadOnly))
    return usage_error(messages::list_unreadable(list_name.toStdU16String()));
  const QByteArray bytes = list.readAll();
  const std::vector<batch::list_line> lines =
      batch::read_list(std::string_view(bytes.constData(), size_t(bytes.size())));

  const std::u16string pattern = target.toStdU16String();
  if (batch::has_line_number(pattern)) {
    const auto write = [&](const symbol_drawing& symbol, std::size_t line) {
      return symbol_files::write(qs(batch::file_name(pattern, line)),
                                 symbol_files::bytes_of(format, symbol, dpi),
                                 symbol_files::flush::none);
    };
    return batch::run_batch(lines, upper_by_system_locale, write, say, options);
  }

  return batch::run_batch_into_pdf(
      lines, upper_by_system_locale,
      [&](const std::string& file) {
        return symbol_files::write(target, QByteArray(file.data(), qsizetype(file.size())));
      },
      say, options);
}

int print(int argc, char* argv[], const QCommandLineParser& parser, int copies) {
  const QString text = parser.positionalArguments().first();
  code39::loadpatterns();
  const symbol_options options = options_of(parser);
  // The export's checks and bound, before any printing starts.
  const std::u16string why =
      batch::drawing_for_print(text.toStdU16String(), upper_by_system_locale, options).problem;
  // A refused text ends the run before a QApplication exists, with exit_failed rather than the
  // usage status.
  if (!why.empty()) {
    say(messages::on_command_line(why));
    return batch::exit_failed;
  }
  // The window's own printing, on a platform that needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt reads the platform name when the application is constructed, so the variable is set first.
  // The window that does the printing is a widget and needs a full QApplication.
  QApplication app(argc, argv);
  const std::u16string problem =
      command_line_print::print(text, parser.value("printer"), copies, options);
  if (problem.empty())
    return batch::exit_written;
  say(messages::on_command_line(problem));
  return batch::exit_failed;
}

} // namespace

bool wanted(int argc, char* argv[]) {
  // Index 0 is the program's name. ABC or -5 alone leaves the window to open; --dpi anywhere after
  // it answers true.
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--", 2) == 0)
      return true;
  return false;
}

int run(int argc, char* argv[]) {
  QStringList args;
  for (int i = 0; i < argc; ++i)
    args << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  // -dpi is read as --dpi rather than as the letters d, p and i.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOptions({{"export", "", "FILE"},
                     {"batch", "", "LIST"},
                     {"dpi", "", "N"},
                     {"print", ""},
                     {"printer", "", "NAME"},
                     {"copies", "", "N"},
                     {"check", ""},
                     {"hri", ""},
                     {"help", ""},
                     {"version", ""}});
  parser.addPositionalArgument("TEXT", "");
  // parse only reports a failure, where process would end the program; mid(1) leaves out the
  // program's name.
  if (!parser.parse(args))
    return usage_error(parse_problem(parser, args.mid(1)));

  // Answered before the request is checked, so --help works beside options that would be refused,
  // and wins over --version.
  if (parser.isSet("help")) {
    std::fputs(qs(messages::usage(texts::formats_qt)).toUtf8().constData(), stdout);
    return batch::exit_written;
  }
  if (parser.isSet("version")) {
    std::fputs(qs(texts::version).toUtf8().append('\n').constData(), stdout);
    return batch::exit_written;
  }

  // The checks are the Windows program's too.
  command_request request;
  request.print = parser.isSet("print");
  // Keeps an option that was not given (nullopt) apart from one given an empty value.
  const auto value = [&parser](const char* name) -> std::optional<std::u16string> {
    if (!parser.isSet(name))
      return std::nullopt;
    return parser.value(name).toStdU16String();
  };
  request.export_to = value("export");
  request.batch = value("batch");
  request.printer = value("printer");
  request.dpi = value("dpi");
  request.copies = value("copies");
  for (const QString& text : parser.positionalArguments())
    request.texts.push_back(text.toStdU16String());
  const command_plan plan = check_request(request, false, texts::formats_qt);
  if (!plan.problem.empty())
    return usage_error(plan.problem);
  // print builds its own QApplication, so it has to leave before the one below is made.
  if (request.print)
    return print(argc, argv, parser, plan.copies);
  const int dpi = plan.dpi;
  const file_format format = plan.format;

  // Files need no application object at all, and so no display; letters
  // in a PNG need fonts, which a GUI application on a platform without a
  // display gives.
  std::unique_ptr<QCoreApplication> app;
  if (parser.isSet("hri") && format == file_format::png) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  return export_files(parser, dpi);
}

} // namespace command_line
