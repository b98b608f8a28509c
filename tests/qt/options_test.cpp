// The "Opzioni" menu in the real window: its items, kept between runs, and
// what they change on screen and on paper.
#include "model/layout.h"
#include "print_pdf.h"
#include "qt/options_menu.h"
#include "qt/symbol_export.h"
#include "support/bar_runs.h"
#include "support/zbar_decode.h"
#include "window_fixture.h"
#include "zxing_read.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {

constexpr int print_dpi = 600;

// Settings of these tests for the whole run (QSettings::setPath is global),
// so that one test can point them at a place that cannot be written.
const QString& settings_path() {
  static QTemporaryDir dir;
  static const QString path = dir.path();
  return path;
}

void forget_options() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_path());
  QSettings kept(QSettings::NativeFormat, QSettings::UserScope, "Quendle", "quendle");
  kept.clear();
  kept.sync();
}

std::vector<std::string> zbar_read(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  return zbar_decode(grey.constBits(), grey.width(), grey.height(), grey.bytesPerLine());
}

// The image with white around it, as a label's paper would give it.
QImage on_white(const QImage& image, int margin) {
  QImage out(image.width() + 2 * margin, image.height() + 2 * margin, QImage::Format_RGB32);
  out.fill(Qt::white);
  // Pixel for pixel: a kept image of a high-DPI screen would otherwise be
  // drawn at its logical size.
  QImage pixels = image;
  pixels.setDevicePixelRatio(1);
  QPainter painter(&out);
  painter.drawImage(margin, margin, pixels);
  return out;
}

// The bounding box of the pixels in rows [top, bottom) that are not `paper`.
QRect ink(const QImage& image, int top, int bottom, QRgb paper) {
  QRect box;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != (paper & 0xFFFFFF))
        box |= QRect(x, y, 1, 1);
  return box;
}

// The bars of "*" + n characters + "*" end here, in twips on the picture.
int bars_right(int characters) { return 50 + (characters + 2) * 260 - 20; }

class OptionsTest : public WindowTest {
protected:
  void SetUp() override {
    forget_options();
    WindowTest::SetUp();
    find_options();
  }
  void TearDown() override {
    WindowTest::TearDown();
    forget_options();
  }

  void find_options() {
    mnuoptions = window->findChild<QMenu*>("mnuoptions");
    ASSERT_TRUE(mnuoptions);
    mnucaption = window->findChild<QAction*>("mnucaption");
    mnucheck = window->findChild<QAction*>("mnucheck");
    mnufullascii = window->findChild<QAction*>("mnufullascii");
    mnuratio = window->findChild<QMenu*>("mnuratio");
    mnureduce = window->findChild<QMenu*>("mnureduce");
    ASSERT_TRUE(mnucaption && mnucheck && mnufullascii && mnuratio && mnureduce);
  }

  // The ratio's item, by tenths; the reduction's, by hundredths of a mm.
  QAction* ratio(int tenths) const {
    return window->findChild<QAction*>("mnuratio" + QString::number(tenths));
  }
  QAction* reduction(int hundredths) const {
    return window->findChild<QAction*>("mnureduce" + QString::number(hundredths));
  }
  symbol_options window_options() const { return window->findChild<options_menu*>()->current(); }

  void restart() {
    WindowTest::TearDown();
    WindowTest::SetUp();
    find_options();
  }

  void create(const QString& text) {
    Text1->setText(text);
    QTest::mouseClick(Command1, Qt::LeftButton);
  }

  // Device pixels per twip of the picture's kept image.
  double k() const { return Picture1->logicalDpiX() * Picture1->devicePixelRatioF() / 1440.0; }

  // The picture with white around it: the kept image where a narrow bar is
  // two pixels or more (144 dpi), else its bands painted at 144 dpi as the
  // picture paints them; a 96-dpi screen bitmap is beyond any decoder.
  QImage readable_picture() {
    if (k() > 0.099)
      return on_white(Picture1->paint_kept_image(), 40);
    const double k144 = 0.1;
    QImage image(int(5535 * k144), int(975 * k144), QImage::Format_RGB32);
    image.fill(Picture1->background().rgb());
    QPainter painter(&image);
    for (const twips_rect& b : Picture1->kept().bands()) {
      const dot_rect r = screen_rect(b, k144, k144);
      painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QColor(b.c));
    }
    painter.end();
    return on_white(image, 40);
  }

  QMenu* mnuoptions = nullptr;
  QAction* mnucaption = nullptr;
  QAction* mnucheck = nullptr;
  QAction* mnufullascii = nullptr;
  QMenu* mnuratio = nullptr;
  QMenu* mnureduce = nullptr;
};

} // namespace

TEST_F(OptionsTest, MenuAfterModificaHoldsItsItemsOffByDefault) {
  EXPECT_EQ(mnuoptions->title(), "&Opzioni");
  const QList<QAction*> bar = window->menuBar()->actions();
  auto* mnuedit = window->findChild<QMenu*>("mnuedit");
  ASSERT_TRUE(mnuedit);
  EXPECT_EQ(bar.indexOf(mnuoptions->menuAction()), bar.indexOf(mnuedit->menuAction()) + 1);
  EXPECT_EQ(mnuoptions->actions(),
            (QList<QAction*>{mnucaption, mnucheck, mnufullascii, mnuratio->menuAction(),
                             mnureduce->menuAction()}));
  EXPECT_EQ(mnucaption->text(), "&Testo sotto il codice");
  EXPECT_EQ(mnucheck->text(), "&Cifra di controllo (modulo 43)");
  EXPECT_EQ(mnufullascii->text(), "Code 39 &esteso (ASCII completo)");
  for (QAction* item : {mnucaption, mnucheck, mnufullascii}) {
    SCOPED_TRACE(item->objectName().toStdString());
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
  }
  // The ratio: three choices, 2:1 at first, and the advice as a tooltip.
  EXPECT_EQ(mnuratio->title(), "&Rapporto largo/stretto");
  QStringList ratios;
  for (QAction* item : mnuratio->actions())
    ratios << item->text() + (item->isChecked() ? "*" : "");
  EXPECT_EQ(ratios, (QStringList{"&2:1*", "2,&5:1", "&3:1"}));
  EXPECT_TRUE(mnuoptions->toolTipsVisible() && mnuratio->toolTipsVisible());
  for (const QString& tip : {mnuratio->menuAction()->toolTip(), ratio(25)->toolTip()}) {
    EXPECT_TRUE(tip.contains("2,2:1") && tip.contains("0,508 mm") && tip.contains("0,353 mm"))
        << tip.toStdString();
  }
  // The reduction: none at first, then 0.01 to 0.10 mm.
  EXPECT_EQ(mnureduce->title(), "Riduzione &barre");
  QStringList reductions;
  for (QAction* item : mnureduce->actions())
    reductions << item->text() + (item->isChecked() ? "*" : "");
  EXPECT_EQ(reductions.size(), 11);
  EXPECT_EQ(reductions.value(0), "&Nessuna*");
  EXPECT_EQ(reductions.value(1), "0,0&1 mm");
  EXPECT_EQ(reductions.value(10), "0,1&0 mm");
  EXPECT_EQ(window_options(), symbol_options{});
}

TEST_F(OptionsTest, KeptAcrossARestart) {
  const struct {
    const char* row;
    bool caption, check, full_ascii;
    int ratio, reduction;
  } cases[] = {
      {"all on", true, true, true, 25, 5},
      {"only the text under the bars", true, false, false, 20, 0},
      {"only the check character", false, true, false, 20, 0},
      {"only Full ASCII", false, false, true, 20, 0},
      {"3:1 and the most reduction", false, false, false, 30, 10},
      {"all off again", false, false, false, 20, 0},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    if (mnucaption->isChecked() != t.caption)
      mnucaption->trigger();
    if (mnucheck->isChecked() != t.check)
      mnucheck->trigger();
    if (mnufullascii->isChecked() != t.full_ascii)
      mnufullascii->trigger();
    ratio(t.ratio)->trigger();
    reduction(t.reduction)->trigger();
    restart();
    EXPECT_EQ(mnucaption->isChecked(), t.caption);
    EXPECT_EQ(mnucheck->isChecked(), t.check);
    EXPECT_EQ(mnufullascii->isChecked(), t.full_ascii);
    EXPECT_TRUE(ratio(t.ratio)->isChecked());
    EXPECT_TRUE(reduction(t.reduction)->isChecked());
  }
}

TEST_F(OptionsTest, ADamagedSettingsFileTurnsNothingOnAndSaysSoOnce) {
  {
    QSettings kept(QSettings::NativeFormat, QSettings::UserScope, "Quendle", "quendle");
    kept.setValue("options/check_character", "maybe");
    kept.setValue("options/text_under_bars", "fals");
    kept.sync();
  }
  restart();
  EXPECT_FALSE(mnucaption->isChecked());
  EXPECT_FALSE(mnucheck->isChecked());
  QCoreApplication::processEvents();
  ASSERT_TRUE(message());
  EXPECT_TRUE(message()->text().contains("non si possono leggere"))
      << message()->text().toStdString();
  EXPECT_EQ(window->findChildren<QMessageBox*>("message").size(), 1);
  message()->close();
  create("Code 39");
  EXPECT_EQ(zbar_read(readable_picture()), std::vector<std::string>{"CODE 39"});
}

TEST_F(OptionsTest, KeptValuesTheMenuDoesNotOfferAreItsDefaults) {
  {
    QSettings kept(QSettings::NativeFormat, QSettings::UserScope, "Quendle", "quendle");
    kept.setValue("options/ratio", 22);
    kept.setValue("options/reduction", 50);
    kept.sync();
  }
  restart();
  EXPECT_TRUE(ratio(20)->isChecked());
  EXPECT_TRUE(reduction(0)->isChecked());
  EXPECT_EQ(window_options(), symbol_options{});
}

TEST_F(OptionsTest, AChoiceThatCannotBeKeptSaysSoAndStillApplies) {
  // No folder can be made under a device.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, "/dev/null/settings");
  mnucheck->trigger();
  ASSERT_TRUE(message());
  EXPECT_TRUE(message()->text().contains("salvare le opzioni")) << message()->text().toStdString();
  message()->close();
  create("Code 39");
  EXPECT_EQ(zbar_read(readable_picture()), std::vector<std::string>{"CODE 39R"});
}

TEST_F(OptionsTest, CheckCharacterIsReadFromTheScreenFromTheNextCreate) {
  create("Code 39");
  const QImage before = Picture1->paint_kept_image().copy();
  EXPECT_EQ(zbar_read(readable_picture()), std::vector<std::string>{"CODE 39"});
  EXPECT_EQ(zxing_read(readable_picture()), "CODE 39");

  mnucheck->trigger();
  EXPECT_EQ(Picture1->paint_kept_image(), before); // nothing redrawn until then
  QTest::mouseClick(Command1, Qt::LeftButton);
  EXPECT_EQ(zbar_read(readable_picture()), std::vector<std::string>{"CODE 39R"});
  EXPECT_EQ(zxing_read(readable_picture()), "CODE 39R");

  create("wikipedia");
  EXPECT_EQ(zbar_read(readable_picture()), std::vector<std::string>{"WIKIPEDIA$"});
  EXPECT_EQ(zxing_read(readable_picture()), "WIKIPEDIA$");
}

TEST_F(OptionsTest, TextLineInksBetweenTheBarsAndThePicturesBottomCentred) {
  const QRgb paper = Picture1->background().rgb();
  // Rows under the bars: the bars' last row is the one holding twip 550.
  const auto under_bars = [&] {
    const QImage& image = Picture1->paint_kept_image();
    return ink(image, layout::device_pixel(550, k()) + 1, image.height(), paper);
  };
  create("Code 39");
  EXPECT_TRUE(under_bars().isEmpty()) << "a line with the option off";

  mnucaption->trigger();
  create("Code 39");
  const QRect line = under_bars();
  ASSERT_FALSE(line.isEmpty());
  const QImage& image = Picture1->paint_kept_image();
  EXPECT_GT(line.top(), layout::device_pixel(550, k()) + 1) << "touches the bars";
  EXPECT_LT(line.bottom(), image.height() - 1);
  // Within the bars' width, centred on them.
  EXPECT_GE(line.left(), layout::device_pixel(50, k()));
  EXPECT_LE(line.right(), layout::device_pixel(bars_right(7), k()));
  EXPECT_NEAR((line.left() + line.right() + 1) / 2.0, (50 + bars_right(7)) / 2.0 * k(),
              0.2 * 200 * k());
  // Capitals of a 10-point letter: about 0.73 em tall, an em being 200 twips.
  EXPECT_NEAR(line.height(), 0.73 * 200 * k(), 0.15 * 200 * k());

  // The check character makes the line one letter longer; a refused text
  // leaves nothing at all.
  mnucheck->trigger();
  create("Code 39");
  EXPECT_GT(under_bars().width(), line.width());
  create("A#1");
  EXPECT_TRUE(ink(Picture1->paint_kept_image(), 0, image.height(), paper).isEmpty());
}

TEST_F(OptionsTest, PrintedPageCarriesTheCheckCharacterAndTheTextLine) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("page.pdf");
  // A printer of 1440 dots an inch: 20 whole dots a narrow bar, so the page
  // stands at its true twips and the line can be measured against them.
  window->set_print_submitter(pdf_submitter(pdf, 1440));
  const double dots = print_dpi / 1440.0;
  const int m = layout::print_margin;
  // On paper, from under the bars down to the picture's bottom edge.
  const auto under_bars = [&](const QImage& page) {
    return ink(page, int((m + 550) * dots) + 2, int((m + 975) * dots), 0xFFFFFF);
  };

  create("Code 39");
  mnuprint->trigger();
  ASSERT_TRUE(print_answered());
  QImage page = rasterise(pdf, print_dpi);
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(zbar_read(page), std::vector<std::string>{"CODE 39"});
  EXPECT_TRUE(under_bars(page).isEmpty()) << "a line with the options off";

  mnucaption->trigger();
  mnucheck->trigger();
  create("Code 39");
  mnuprint->trigger();
  ASSERT_TRUE(print_answered());
  page = rasterise(pdf, print_dpi);
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(zbar_read(page), std::vector<std::string>{"CODE 39R"});
  EXPECT_EQ(zxing_read(page), "CODE 39R");
  const QRect line = under_bars(page);
  ASSERT_FALSE(line.isEmpty());
  EXPECT_GT(line.top(), (m + 550) * dots + 2) << "touches the bars";
  EXPECT_LT(line.bottom(), (m + 975) * dots - 2);
  EXPECT_GE(line.left(), (m + 50) * dots);
  EXPECT_LE(line.right(), (m + bars_right(8)) * dots);
  EXPECT_NEAR((line.left() + line.right() + 1) / 2.0, (m + (50 + bars_right(8)) / 2.0) * dots,
              0.2 * 200 * dots);
  EXPECT_NEAR(line.height(), 0.73 * 200 * dots, 0.15 * 200 * dots);

  // Still shapes and a font, no picture.
  QProcess images;
  images.start("pdfimages", {"-list", pdf});
  ASSERT_TRUE(images.waitForFinished());
  EXPECT_EQ(QString(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size(), 2);
}

TEST_F(OptionsTest, CopyAndExportCarryTheOptionsOfTheLastDrawing) {
  QTemporaryDir dir;
  auto* exporter = window->findChild<symbol_export*>();
  ASSERT_TRUE(exporter);
  const QString path = dir.filePath("a.png");
  exporter->set_chooser([&](QWidget*) { return symbol_export::choice{path, 600}; });
  QAction* copying = window->findChild<QAction*>("mnucopy");
  QAction* exporting = window->findChild<QAction*>("mnuexport");
  ASSERT_TRUE(copying && exporting);
  // The whole symbol at 600 dpi: bars from 200 to 700 twips down, the line
  // under them, then 200 twips of quiet zone.
  const double dots = 600 / 1440.0;
  const auto under_bars = [&](const QImage& png) {
    return ink(png, int(700 * dots) + 2, png.height() - int(200 * dots), 0xFFFFFF);
  };

  mnucaption->trigger();
  mnucheck->trigger();
  create("Code 39");
  // Turned off again, but not drawn since: what is copied is what is shown.
  mnucaption->trigger();
  mnucheck->trigger();
  copying->trigger();
  exporting->trigger();
  EXPECT_FALSE(message());
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->data("image/svg+xml").contains(">CODE 39R</text>"));
  for (const auto& [name, png] :
       {std::pair{"clipboard", QImage::fromData(data->data("image/png"), "PNG")},
        std::pair{"file", QImage(path)}}) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.dotsPerMeterX(), 23622); // 600 dpi
    EXPECT_EQ(zbar_read(png), std::vector<std::string>{"CODE 39R"});
    EXPECT_EQ(zxing_read(png), "CODE 39R");
    const QRect line = under_bars(png);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_NEAR((line.left() + line.right() + 1) / 2.0, png.width() / 2.0, 0.2 * 200 * dots);
    EXPECT_GE(line.left(), int(200 * dots));
    EXPECT_LE(line.right(), png.width() - int(200 * dots));
  }

  create("Code 39");
  copying->trigger();
  data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_FALSE(data->data("image/svg+xml").contains("<text"));
  const QImage plain = QImage::fromData(data->data("image/png"), "PNG");
  EXPECT_EQ(zbar_read(plain), std::vector<std::string>{"CODE 39"});
  EXPECT_EQ(plain.height(), int(std::lround(900 * dots)));
}

namespace {

// The window's image on a page rasterised at the printer's own dots, no
// smoothing: each dot of the printer one pixel.
QImage page_on_dots(const QString& pdf, int dpi) {
  const QString stem = pdf + ".dots";
  const auto dots = [dpi](int twips) { return QString::number(twips * dpi / 1440); };
  QProcess::execute("pdftoppm",
                    {"-r", QString::number(dpi), "-aa", "no", "-aaVector", "no", "-gray", "-png",
                     "-singlefile", "-x", "0", "-y", "0", "-W",
                     dots(2 * layout::print_margin + layout::client_width), "-H",
                     dots(2 * layout::print_margin + layout::client_height), pdf, stem});
  return QImage(stem + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// n, the wide element and the reduction in dots, from their definitions.
struct expected_dots {
  int n, wide, k;
};
expected_dots expected(int dpi, int ratio, int reduction) {
  const int n = int(std::lround(20.0 * dpi / 1440));
  const int k = reduction ? std::clamp(int(std::lround(reduction * dpi / 2540.0)), 1, n - 1) : 0;
  return {n, int(std::lround(ratio * n / 10.0)), k};
}

} // namespace

TEST_F(OptionsTest, FullAsciiDrawsTheTextAsTypedFromTheNextCreate) {
  create("Lotto-7a #x");
  ASSERT_TRUE(message()) << "plain Code 39 has no #";
  message()->close();
  QTest::qWait(1);

  mnufullascii->trigger();
  create("Lotto-7a #x");
  EXPECT_FALSE(message());
  // Both decoders give the pairs back as they are: neither turns Full
  // ASCII into the text by itself.
  EXPECT_EQ(zbar_read(readable_picture()), std::vector<std::string>{"L+O+T+T+O-7+A /C+X"});
  EXPECT_EQ(zxing_read(readable_picture()), "L+O+T+T+O-7+A /C+X");
  EXPECT_EQ(Picture1->accessibleDescription(), "*Lotto-7a #x*");

  // Past ASCII is still refused, as typed, where it was typed.
  create(QString::fromUtf8("caff\u00E8 ok \u00DF"));
  ASSERT_TRUE(message());
  const QString said = message()->text();
  EXPECT_TRUE(said.contains(QString::fromUtf8("\u00AB\u00E8\u00BB alla posizione 5")) &&
              said.contains(QString::fromUtf8("\u00AB\u00DF\u00BB alla posizione 10")) &&
              said.contains("Code 39 esteso (ASCII completo) accetta solo i caratteri ASCII"))
      << said.toStdString();
}

TEST_F(OptionsTest, TheLineUnderFullAsciiBarsIsTheTypedTextInEveryFile) {
  QTemporaryDir dir;
  mnufullascii->trigger();
  mnucaption->trigger();
  mnucheck->trigger();
  create("a<b&c");
  EXPECT_FALSE(message());
  window->findChild<QAction*>("mnucopy")->trigger();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  // The check character is over the pairs: +A %G +B /F +C, 41 + 10 + 42 +
  // 16 + 41 + 11 + 40 + 15 + 41 + 12 = 269, 269 mod 43 = 11, "B".
  EXPECT_TRUE(data->data("image/svg+xml").contains(">a&lt;b&amp;cB</text>"))
      << data->data("image/svg+xml").toStdString();
  const QImage png = QImage::fromData(data->data("image/png"), "PNG");
  EXPECT_EQ(zbar_read(png), std::vector<std::string>{"+A%G+B/F+CB"});
}

TEST_F(OptionsTest, PagesAndPngsAreWholeDotsAtEveryRatioAndReduction) {
  QTemporaryDir dir;
  auto* exporter = window->findChild<symbol_export*>();
  ASSERT_TRUE(exporter);
  QAction* exporting = window->findChild<QAction*>("mnuexport");
  const QString pdf = dir.filePath("page.pdf");
  const QString png = dir.filePath("symbol.png");
  const std::string reads = "QUENDLE 42";
  const int characters = 12;
  for (int dpi : {300, 600}) {
    window->set_print_submitter(pdf_submitter(pdf, dpi));
    exporter->set_chooser([&](QWidget*) { return symbol_export::choice{png, dpi}; });
    for (int r : {20, 25, 30})
      for (int k : {0, 5, 10}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi, ratio " + std::to_string(r) + " tenths, " +
                     std::to_string(k) + " hundredths of a mm");
        ratio(r)->trigger();
        reduction(k)->trigger();
        create("Quendle 42");
        const expected_dots e = expected(dpi, r, k);

        mnuprint->trigger();
        ASSERT_TRUE(print_answered());
        const QImage page = page_on_dots(pdf, dpi);
        ASSERT_FALSE(page.isNull());
        const int row = (layout::print_margin + 300) * dpi / 1440;
        const bar_runs on_paper = measure_row(page.constScanLine(row), page.width());
        ASSERT_EQ(int(on_paper.widths.size()), characters * 10 - 1);
        EXPECT_TRUE(elements_fit(on_paper.widths, e.n, e.wide, e.k));
        EXPECT_EQ(zbar_read(page), std::vector<std::string>{reads});
        EXPECT_EQ(zxing_read(page), reads);

        exporting->trigger();
        const QImage file = QImage(png).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(file.isNull());
        const bar_runs in_file = measure_row(file.constScanLine(file.height() / 2), file.width());
        EXPECT_EQ(in_file.widths, on_paper.widths) << "the PNG's bars are the page's";
        EXPECT_EQ(in_file.first, 10 * e.n + e.k / 2);
        EXPECT_EQ(zbar_read(file), std::vector<std::string>{reads});
        EXPECT_EQ(zxing_read(file), reads);
      }
  }
  EXPECT_FALSE(message());
}
