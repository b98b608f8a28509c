#include "command_line_print.h"

#include "frmquendle.h"
#include "messages.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace command_line_print {

std::u16string print(const QString& text, const QString& printer_name, int copies,
                     const symbol_options& options) {
  QPrinterInfo info = printer_name.isEmpty() ? QPrinterInfo::defaultPrinter()
                                             : QPrinterInfo::printerInfo(printer_name);
  if (info.isNull())
    return printer_name.isEmpty() ? messages::one_line(messages::no_printer())
                                  : messages::printer_unknown(printer_name.toStdU16String());

  // The window, never shown: its text, its button, its menu item.
  frmquendle window;
  window.set_printer_factory([info, copies]() {
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setCopyCount(copies);
    return printer;
  });
  // Checked without a click: the user's kept choice stays as it was.
  window.findChild<QAction*>("mnucaption")->setChecked(options.caption);
  window.findChild<QAction*>("mnucheck")->setChecked(options.check_character);
  window.findChild<QLineEdit*>("Text1")->setText(text);
  window.findChild<QPushButton*>("Command1")->click();
  window.findChild<QAction*>("mnuprint")->trigger();
  // The window says what went wrong in a box of its own.
  if (const auto* box = window.findChild<QMessageBox*>("message"))
    return messages::one_line(box->text().toStdU16String());
  return {};
}

} // namespace command_line_print
