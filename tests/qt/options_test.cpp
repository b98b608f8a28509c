// The "Opzioni" menu in the real window: its items, kept between runs, and
// what they change on screen and on paper.
#include "model/layout.h"
#include "print_pdf.h"
#include "qt/symbol_export.h"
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
    ASSERT_TRUE(mnucaption && mnucheck);
  }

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
    for (const band& b : Picture1->kept().bands()) {
      const pixel_rect r = screen_rect(b, k144, k144);
      painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QColor(b.c));
    }
    painter.end();
    return on_white(image, 40);
  }

  QMenu* mnuoptions = nullptr;
  QAction* mnucaption = nullptr;
  QAction* mnucheck = nullptr;
};

} // namespace

TEST_F(OptionsTest, MenuAfterModificaHoldsTwoItemsOffByDefault) {
  EXPECT_EQ(mnuoptions->title(), "&Opzioni");
  const QList<QAction*> bar = window->menuBar()->actions();
  auto* mnuedit = window->findChild<QMenu*>("mnuedit");
  ASSERT_TRUE(mnuedit);
  EXPECT_EQ(bar.indexOf(mnuoptions->menuAction()), bar.indexOf(mnuedit->menuAction()) + 1);
  EXPECT_EQ(mnuoptions->actions(), (QList<QAction*>{mnucaption, mnucheck}));
  EXPECT_EQ(mnucaption->text(), "&Testo sotto il codice");
  EXPECT_EQ(mnucheck->text(), "&Cifra di controllo (modulo 43)");
  for (QAction* item : {mnucaption, mnucheck}) {
    SCOPED_TRACE(item->objectName().toStdString());
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
  }
}

TEST_F(OptionsTest, KeptAcrossARestart) {
  const struct {
    const char* row;
    bool caption, check;
  } cases[] = {
      {"both on", true, true},
      {"only the text under the bars", true, false},
      {"only the check character", false, true},
      {"both off again", false, false},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    if (mnucaption->isChecked() != t.caption)
      mnucaption->trigger();
    if (mnucheck->isChecked() != t.check)
      mnucheck->trigger();
    restart();
    EXPECT_EQ(mnucaption->isChecked(), t.caption);
    EXPECT_EQ(mnucheck->isChecked(), t.check);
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
