#pragma once

#include "formats/printed_page_pdf.h"
#include "model/layout.h"
#include "qt/frmquendle.h"
#include "qt/print_job.h"
#include "support/qpdf_check.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <vector>

// What the print service was asked, by thread-safe record.
struct asked_jobs {
  std::mutex m;
  std::vector<print_target> targets;
};

// The print service's stand-in: takes the composed page through the same
// rendering as a job for a printer of `dpi` dots, and writes the PDF it
// would send to a file.
inline frmquendle::print_submitter pdf_submitter(const QString& path, int dpi,
                                                 std::shared_ptr<asked_jobs> asked = nullptr) {
  return [path, dpi, asked](const page_content& page, const print_target& target) {
    if (asked) {
      const std::lock_guard<std::mutex> lock(asked->m);
      asked->targets.push_back(target);
    }
    print_result r;
    r.dpi_x = r.dpi_y = dpi;
    QFile file(path);
    const std::string bytes = printed_page_pdf(page, dpi, dpi);
    // Every page the print job would send passes qpdf clean.
    EXPECT_EQ(qpdf_problems(bytes), "");
    const QByteArray pdf(bytes.data(), qsizetype(bytes.size()));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
      r.what = print_result::status::failed;
    return r;
  };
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
