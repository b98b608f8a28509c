#include "qt/window_commands.h"

#include "messages/messages.h"
#include "model/custom_sheet.h"
#include "qt/lazy_print.h"
#include "qt/symbol_images.h"
#include "qt/system_locale.h"

#include <QApplication>
#include <QPalette>

namespace {

// A script's stderr holds our own lines only: Qt's notes about its
// platform ("XDG_RUNTIME_DIR not set…") are not the user's business here.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

window_commands::window_commands(int& argc, char** argv) : argc_(argc), argv_(argv) {
  qInstallMessageHandler(quiet);
}

window_commands::~window_commands() = default;

void window_commands::need_widgets() {
  if (qobject_cast<QApplication*>(app_.get()))
    return;
  // The offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  app_ = std::make_unique<QApplication>(argc_, argv_);
}

std::string window_commands::image_bytes(file_format format, const symbol_drawing& symbol,
                                         int dpi) {
  if (format != file_format::png)
    return {};
  if (symbol.under_bars)
    need_widgets();
  return symbol_images::png_of(symbol, dpi).toStdString();
}

page_colors window_commands::colours() {
  need_widgets();
  // As the window has them: the client area in the menu's colour, the
  // picture in the base colour.
  return {QApplication::palette("QMenu").color(QPalette::Window).rgb() & 0xFFFFFFu,
          QApplication::palette().color(QPalette::Base).rgb() & 0xFFFFFFu};
}

std::u16string window_commands::print(const page_content& page, const std::string& printer,
                                      int copies) {
  need_widgets();
  // The printer, named or the default, is looked up by the job itself,
  // within its bounded wait.
  print_target target;
  target.printer = printer;
  target.copies = copies;
  const print_outcome outcome = lazy_print::submit(page, target).outcome();
  if (const std::u16string note = messages::printed_note(outcome); !note.empty())
    err(messages::on_command_line(messages::one_line(note)));
  return messages::one_line(messages::not_printed(outcome));
}

std::u16string window_commands::print_labels(const label_run& run, const calibration& shift,
                                             const std::string& printer, const page_seen& seen) {
  need_widgets();
  // The printer, named or the default, is looked up by the job itself,
  // within its bounded wait.
  print_target target;
  target.printer = printer;
  target.unscaled = true;
  if (run.sheet.roll && run.sheet.label_width <= 0) {
    // The printer's own roll: its labels the size of the queue's media.
    const print_result r = lazy_print::submit_on_media(
        [&](const std::string&, int dpi_x, int dpi_y, const printer_media& media,
            const byte_sink& out) {
          label_run on = run;
          if (const std::optional<label_template> roll = printer_roll_on(media))
            on.sheet = *roll;
          write_run_pdf(on, printer_medium(dpi_x, dpi_y), shift, upper_by_system_locale, out, seen);
        },
        target);
    return messages::one_line(messages::not_printed(r.outcome()));
  }
  target.media = paper_name(run.sheet);
  const print_result r = lazy_print::submit_document(
      [&](const std::string&, int dpi_x, int dpi_y, const byte_sink& out) {
        write_run_pdf(run, printer_medium(dpi_x, dpi_y), shift, upper_by_system_locale, out, seen);
      },
      target);
  return messages::one_line(messages::not_printed(r.outcome()));
}

std::u16string window_commands::print_test_page(const label_template& sheet,
                                                const calibration& shift,
                                                const std::string& printer) {
  need_widgets();
  print_target target;
  target.printer = printer;
  target.media = paper_name(sheet);
  target.unscaled = true;
  const print_result r = lazy_print::submit_document(
      [&](const std::string&, int dpi_x, int dpi_y, const byte_sink& out) {
        write_test_page_pdf(sheet, printer_medium(dpi_x, dpi_y), shift, out);
      },
      target);
  return messages::one_line(messages::not_printed(r.outcome()));
}
