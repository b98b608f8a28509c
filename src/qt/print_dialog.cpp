#include "qt/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <memory>

QDialog* print_dialog(QWidget* parent, std::function<void(const print_target&)> chosen) {
  auto printer = std::make_shared<QPrinter>();
  auto* dialog = new QPrintDialog(printer.get(), parent);
  dialog->setObjectName("print_dialog");
  // The printer lives as long as the dialog that shows it: the connection
  // holds it, and goes with the dialog.
  QObject::connect(dialog, &QDialog::accepted, dialog, [printer, chosen = std::move(chosen)] {
    print_target target;
    if (printer->outputFormat() == QPrinter::PdfFormat)
      target.file = printer->outputFileName().toStdString();
    else
      target.printer = printer->printerName().toStdString();
    target.copies = std::max(1, printer->copyCount());
    chosen(target);
  });
  return dialog;
}
