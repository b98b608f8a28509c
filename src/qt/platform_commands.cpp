/*
 * Does the work of a command that needs Qt or the system: files, PNG bytes, window colours,
 * printing and the standard streams. need_widgets() makes a QApplication only when a method needs
 * fonts, palettes or printers, so the other methods run without one. The constructor installs the
 * message handler before that can happen. Both print methods check a named printer, submit the job
 * and turn its result into one line of text.
 */
#include "qt/platform_commands.h"

#include "messages/messages.h"
#include "messages/texts.h"
#include "qt/print_job.h"
#include "qt/symbol_files.h"
#include "qt/system_locale.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QPrinterInfo>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }

// A script's stderr holds our own lines only: Qt's notes about its
// platform ("XDG_RUNTIME_DIR not set…") are not the user's business here.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Counts UTF-8 bytes, not characters: an è is one unit in text but two bytes in the file. The
// flush makes a full disk or a closed pipe show in the result here instead of going unnoticed at
// exit.
bool put(std::FILE* f, const std::u16string& text) {
  const QByteArray bytes = qs(text).toUtf8();
  return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) == size_t(bytes.size()) &&
         std::fflush(f) == 0;
}

} // namespace

platform_commands::platform_commands(int& argc, char** argv) : argc_(argc), argv_(argv) {
  qInstallMessageHandler(quiet);
}

platform_commands::~platform_commands() = default;

void platform_commands::need_widgets() {
  // The cast gives null both for no application and for one that is not a QApplication; once one
  // is made, later calls keep it.
  if (qobject_cast<QApplication*>(app_.get()))
    return;
  // The offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt chooses its platform while the application is constructed, so the variable has to be set by
  // now.
  app_ = std::make_unique<QApplication>(argc_, argv_);
}

std::u16string platform_commands::upper(const std::u16string& text) {
  return upper_by_system_locale(text);
}

std::optional<std::string> platform_commands::read_file(const std::string& path) {
  // The name's bytes go to the system as they came.
  std::ifstream in(path, std::ios::binary);
  // A file that does not open gives nullopt, while an empty one gives an empty string, so the
  // caller can tell them apart.
  if (!in)
    return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad())
    return std::nullopt;
  return bytes;
}

std::u16string platform_commands::write_file(const std::string& path, const std::string& bytes,
                                             bool durable) {
  return symbol_files::write(path, QByteArray::fromStdString(bytes),
                             durable ? symbol_files::flush::each : symbol_files::flush::none);
}

std::unique_ptr<file_sink> platform_commands::open_file(const std::string& path) {
  return symbol_files::streamed(path);
}

std::string platform_commands::image_bytes(file_format format, const symbol_drawing& symbol,
                                           int dpi) {
  // Only PNG is made here; another format gets empty bytes and starts no application.
  if (format != file_format::png)
    return {};
  // Drawing text needs Qt's fonts and so an application; bars alone do not.
  if (symbol.under_bars)
    need_widgets();
  return symbol_files::png_of(symbol, dpi).toStdString();
}

// rgb() carries an alpha byte on top, which the mask drops: 0xFFEFEFEF becomes 0xEFEFEF.
page_colors platform_commands::colours() {
  need_widgets();
  // As the window has them: the client area in the menu's colour, the
  // picture in the base colour.
  return {QApplication::palette("QMenu").color(QPalette::Window).rgb() & 0xFFFFFFu,
          QApplication::palette().color(QPalette::Base).rgb() & 0xFFFFFFu};
}

std::u16string platform_commands::print(const page_content& page, const std::string& printer,
                                        int copies) {
  need_widgets();
  // The default queue is looked up by the job itself, within its bounded
  // wait; a named one must exist.
  const QString name = QString::fromStdString(printer);
  if (!name.isEmpty() && QPrinterInfo::printerInfo(name).isNull())
    return messages::printer_unknown(name.toStdU16String());
  print_target target;
  target.printer = printer;
  target.copies = copies;
  return messages::one_line(print_job::message(print_job::submit(page, target)));
}

std::u16string platform_commands::print_labels(const label_run& run, const calibration& shift,
                                               const std::string& printer, const page_seen& seen) {
  need_widgets();
  const QString name = QString::fromStdString(printer);
  if (!name.isEmpty() && QPrinterInfo::printerInfo(name).isNull())
    return messages::printer_unknown(name.toStdU16String());
  print_target target;
  target.printer = printer;
  target.media = paper_name(run.sheet);
  // The PDF is written inside the callback because its layout depends on the resolution passed in
  // there. The callback's first argument is not used.
  const print_result r = print_job::submit_document(
      [&](const std::string&, int dpi_x, int dpi_y, const byte_sink& out) {
        write_run_pdf(run, printer_medium(dpi_x, dpi_y), shift, upper_by_system_locale, out, seen);
      },
      target);
  return messages::one_line(print_job::message(r));
}

bool platform_commands::out(const std::u16string& text) { return put(stdout, text); }

// A failed write to stderr is ignored, as there is nowhere left to report it; out() hands its
// result back.
void platform_commands::err(const std::u16string& line) { put(stderr, line + u"\n"); }

std::u16string platform_commands::formats() const { return texts::formats_qt; }
