// A click to a painted picture, on a 144-dpi screen unless QT_FONT_DPI says
// otherwise: the target is under 1 ms, so that the symbol is there before
// the next frame. Also drawing texts of other lengths, and printing the
// default text to a PDF.
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "formats/printed_page_pdf.h"
#include "model/layout.h"
#include "model/printed_page.h"
#include "qt/frmquendle.h"
#include "qt/picture_box.h"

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

// What a user waits for: the button clicked, the picture painted. The
// ratio is to the 1 ms target.
void click_to_painted_picture(benchmark::State& state) {
  frmquendle window;
  window.show();
  auto* button = window.findChild<QPushButton*>("Command1");
  auto* p = window.findChild<picture_box*>("Picture1");
  for (auto _ : state) {
    button->click();
    benchmark::DoNotOptimize(p->paint_kept_image().constBits());
  }
  state.counters["dpi"] = p->logicalDpiX() * p->devicePixelRatioF();
  state.counters["ratio_to_1ms"] = benchmark::Counter(
      1e-3 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(click_to_painted_picture)->Unit(benchmark::kMicrosecond);

// The job's own work before it reaches the print service: the page
// composed and rendered as a PDF on a 600-dpi printer's dots.
void print_pdf(benchmark::State& state) {
  frmquendle window;
  window.findChild<QPushButton*>("Command1")->click();
  const picture_box& picture = *window.findChild<picture_box*>("Picture1");
  std::string pdf;
  for (auto _ : state) {
    pdf = printed_page_pdf(page_of(picture.kept(), {0xD4D0C8, 0xFFFFFF}), 600, 600);
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf_bytes"] = double(pdf.size());
}
BENCHMARK(print_pdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QT_FONT_DPI"))
    qputenv("QT_FONT_DPI", "144");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
