// Drawing into the Qt picture's kept image, against the floor of filling
// the same device columns directly; printing the default text to a PDF.
#include "drawsymbol.h"
#include "frmquendle.h"
#include "layout.h"
#include "patterns.h"
#include "picture_box.h"
#include "print_job.h"
#include "printed_page.h"

#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

std::u16string qt_upper(const std::u16string& s) {
  return QLocale::system().toUpper(QString::fromStdU16String(s)).toStdU16String();
}

picture_box& picture() {
  static picture_box* p = [] {
    auto* w = new picture_box;
    const int dpi = w->logicalDpiX();
    w->setFixedSize(layout::logical_pixels(layout::picture1.width, dpi),
                    layout::logical_pixels(layout::picture1.height, dpi));
    code39::loadpatterns();
    return w;
  }();
  return *p;
}

void drawsymbol(benchmark::State& state) {
  picture_box& p = picture();
  const std::u16string text(static_cast<std::size_t>(state.range(0)), u'A');
  for (auto _ : state) {
    code39::drawsymbol(p, text, qt_upper);
    benchmark::DoNotOptimize(p.paint_kept_image().constBits());
  }
}
BENCHMARK(drawsymbol)->Arg(0)->Arg(19)->Arg(123)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The floor: the columns the 19-character symbol gives, written straight
// into the same image after filling it with the background.
void floor_fill(benchmark::State& state) {
  picture_box& p = picture();
  code39::drawsymbol(p, std::u16string(19, u'A'), qt_upper);
  QImage image = p.paint_kept_image().copy();
  const double k = p.logicalDpiX() * p.devicePixelRatioF() / layout::twips_per_inch;
  std::vector<QRgb> columns(image.width(), 0);
  for (const band& b : p.kept().bands())
    for (int i = 0; i < b.width; ++i)
      columns[layout::device_pixel(b.left + i, k)] = 0xFF000000u | b.c;
  const int r0 = layout::device_pixel(code39::top_edge, k);
  const int r1 = layout::device_pixel(code39::bottom_edge, k);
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
BENCHMARK(floor_fill)->Unit(benchmark::kMicrosecond);

// The job's own work before it reaches the print service: the page
// composed and rendered as a PDF on a 600-dpi printer's dots.
void print_pdf(benchmark::State& state) {
  frmquendle window;
  window.findChild<QPushButton*>("Command1")->click();
  const picture_box& picture = *window.findChild<picture_box*>("Picture1");
  QByteArray pdf;
  for (auto _ : state) {
    pdf = print_job::render_pdf(compose_page(picture.kept(), {0xD4D0C8, 0xFFFFFF}), 600, 600,
                                "Quendle");
    benchmark::DoNotOptimize(pdf.constData());
  }
  state.counters["pdf_bytes"] = double(pdf.size());
}
BENCHMARK(print_pdf)->Unit(benchmark::kMillisecond);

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
