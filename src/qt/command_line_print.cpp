#include "qt/command_line_print.h"

#include "messages/messages.h"
#include "qt/frmquendle.h"
#include "qt/options_menu.h"
#include "qt/print_job.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>

namespace command_line_print {

std::u16string print(const QString& text, const QString& printer_name, int copies,
                     const symbol_options& options) {
  // The default queue is looked up by the job itself, within its bounded
  // wait; a named one must exist.
  if (!printer_name.isEmpty() && QPrinterInfo::printerInfo(printer_name).isNull())
    return messages::printer_unknown(printer_name.toStdU16String());

  // The window, never shown: its text, its button, then the page "Stampa"
  // prints, through the same job.
  frmquendle window;
  // Checked without a click: the user's kept choice stays as it was.
  window.findChild<options_menu*>()->show_for_this_run(options);
  window.findChild<QLineEdit*>("Text1")->setText(text);
  window.findChild<QPushButton*>("Command1")->click();
  // A refused text: the window says why in a box of its own.
  if (const auto* box = window.findChild<QMessageBox*>("message"))
    return messages::one_line(box->text().toStdU16String());
  print_target target;
  target.printer = printer_name.toStdString();
  target.copies = copies;
  return messages::one_line(print_job::message(print_job::submit(window.printed_page(), target)));
}

} // namespace command_line_print
