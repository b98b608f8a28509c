#pragma once

#include "layout.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <memory>

// A printer that writes a PDF file, as the default printer's stand-in.
inline std::unique_ptr<QPrinter> pdf_printer(const QString& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  return printer;
}

// The top-left of the first page of a PDF, where the window image stands,
// as a grey image at the given resolution.
inline QImage rasterise(const QString& pdf, int dpi) {
  const QString stem = pdf + ".page";
  const auto dots = [dpi](int twips) { return QString::number(twips * dpi / 1440 + 1); };
  QProcess::execute("pdftoppm",
                    {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", "-f", "1", "-l",
                     "1", "-x", "0", "-y", "0", "-W",
                     dots(2 * layout::print_margin + layout::client_width), "-H",
                     dots(2 * layout::print_margin + layout::client_height), pdf, stem});
  return QImage(stem + ".png").convertToFormat(QImage::Format_Grayscale8);
}
