#include "qt/command_line_print.h"

#include "messages/messages.h"
#include "qt/frmquendle.h"
#include "qt/print_job.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace command_line_print {

std::u16string print(const QString& text, const QString& printer_name, int copies,
                     const symbol_options& options) {
  // The printer, named or the default, is looked up by the job itself,
  // within its bounded wait.
  // The window, never shown: its text, its button, then the page "Stampa"
  // prints, through the same job.
  frmquendle window;
  // Checked without a click: the user's kept choice stays as it was.
  window.findChild<QAction*>("mnucaption")->setChecked(options.caption);
  window.findChild<QAction*>("mnucheck")->setChecked(options.check_character);
  window.findChild<QLineEdit*>("Text1")->setText(text);
  window.findChild<QPushButton*>("Command1")->click();
  // A refused text: the window says why in a box of its own.
  if (const auto* box = window.findChild<QMessageBox*>("message"))
    return messages::one_line(box->text().toStdU16String());
  std::u16string why;
  const std::optional<page_content> page = window.printed_page(&why);
  if (!page)
    return why;
  print_target target;
  target.printer = printer_name.toStdString();
  target.copies = copies;
  return messages::one_line(print_job::message(print_job::submit(*page, target)));
}

} // namespace command_line_print
