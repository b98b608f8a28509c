// Drawing into the Qt picture's kept image, against the floor of filling
// the same device columns directly; printing the default text to a PDF.
#include "drawsymbol.h"
#include "frmquendle.h"
#include "layout.h"
#include "patterns.h"
#include "picturebox.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

std::u16string qtupper(const std::u16string& s) {
  return QLocale::system().toUpper(QString::fromStdU16String(s)).toStdU16String();
}

picturebox& picture() {
  static picturebox* p = [] {
    auto* w = new picturebox;
    const int dpi = w->logicalDpiX();
    w->setFixedSize(layout::logicalpixels(layout::picture1.width, dpi),
                    layout::logicalpixels(layout::picture1.height, dpi));
    code39::loadpatterns();
    return w;
  }();
  return *p;
}

void drawsymbol(benchmark::State& state) {
  picturebox& p = picture();
  const std::u16string text(static_cast<std::size_t>(state.range(0)), u'A');
  for (auto _ : state) {
    code39::drawsymbol(p, text, qtupper);
    benchmark::DoNotOptimize(p.keptimage().constBits());
  }
}
BENCHMARK(drawsymbol)->Arg(0)->Arg(19)->Arg(123)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The floor: the columns the 19-character symbol gives, written straight
// into the same image after filling it with the background.
void floorfill(benchmark::State& state) {
  picturebox& p = picture();
  code39::drawsymbol(p, std::u16string(19, u'A'), qtupper);
  QImage image = p.keptimage().copy();
  const double k = p.logicalDpiX() * p.devicePixelRatioF() / layout::twipsperinch;
  std::vector<QRgb> columns(image.width(), 0);
  for (const auto& m : p.kept().marks())
    for (int i = 0; i < m.count; ++i)
      columns[layout::devicepixel(m.x1 + i, k)] = 0xFF000000u | m.c;
  const int r0 = layout::devicepixel(code39::topedge, k);
  const int r1 = layout::devicepixel(code39::bottomedge, k);
  const QRgb bg = p.background().rgb();
  for (auto _ : state) {
    image.fill(bg);
    for (int r = r0; r <= r1; ++r) {
      QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(r));
      for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c])
          row[c] = columns[c];
    }
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(floorfill)->Unit(benchmark::kMicrosecond);

void printpdf(benchmark::State& state) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("bench.pdf");
  frmquendle window;
  window.setprinterfactory([&] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    return printer;
  });
  window.findChild<QPushButton*>("Command1")->click();
  QAction* print = window.findChild<QMenu*>("mnufile")->actions().value(0);
  for (auto _ : state)
    print->trigger();
  state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
}
BENCHMARK(printpdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
