// Sends the page of a symbol through the print job path, as the window does,
// and says what the print service answered and how long it took.
// usage: submit_page TEXT [PRINTER [COPIES]]
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "messages/messages.h"
#include "model/kept_drawing.h"
#include "qt/print_job.h"

#include <QGuiApplication>
#include <QString>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TEXT [PRINTER [COPIES]]\n", argv[0]);
    return 2;
  }
  code39::loadpatterns();
  kept_drawing drawing;
  code39::drawsymbol(drawing, QString::fromLocal8Bit(argv[1]).toStdU16String(),
                     [](const std::u16string& s) {
                       return QString::fromStdU16String(s).toUpper().toStdU16String();
                     });
  print_target target;
  if (argc > 2)
    target.printer = argv[2];
  if (argc > 3)
    target.copies = std::atoi(argv[3]);
  const auto start = std::chrono::steady_clock::now();
  const print_result r = print_job::submit(page_of(drawing, {0xD4D0C8, 0xFFFFFF}), target);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  std::printf("status=%d printer=%s dpi=%dx%d job=%d ms=%lld reason=%s\n", int(r.what),
              r.printer.c_str(), r.dpi_x, r.dpi_y, r.job_id, static_cast<long long>(ms),
              r.reason.c_str());
  std::printf(
      "%s\n",
      QString::fromStdU16String(messages::not_printed(r.outcome())).toLocal8Bit().constData());
  return r.what == print_result::status::printed ? 0 : 1;
}
