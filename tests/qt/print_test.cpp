#include "model/layout.h"
#include "model/page_dots.h"
#include "print_pdf.h"
#include "support/bar_runs.h"
#include "support/zbar_decode.h"
#include "window_fixture.h"
#include "zxing_read.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int dpi = 600;
constexpr double dots_per_twip = dpi / 1440.0;

std::vector<std::string> decode_image(const QImage& grey) {
  return zbar_decode(grey.constBits(), grey.width(), grey.height(), grey.bytesPerLine());
}

class PrintTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("page.pdf");
    window->set_print_submitter(pdf_submitter(pdf, dpi));
  }
  QTemporaryDir dir;
  QString pdf;
};

} // namespace

TEST_F(PrintTest, PrintedSymbolDecodesAtTrueSize) {
  for (const QString& text : {QString("Codice a barre"), QString("Quendle-2026 $/+%.")}) {
    SCOPED_TRACE(text.toStdString());
    Text1->setText(text);
    QTest::mouseClick(Command1, Qt::LeftButton);
    mnuprint->trigger();
    ASSERT_TRUE(print_answered());
    EXPECT_FALSE(message());
    EXPECT_TRUE(Text1->isVisible());
    EXPECT_TRUE(Command1->isVisible());
    EXPECT_EQ(Text1->text(), text);

    const QImage page = rasterise(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(decode_image(page), std::vector<std::string>{text.toUpper().toStdString()});

    // Through the middle of the bars: every bar and space is 20 or 40 twips
    // within one printer dot, and the symbol stands where its twips say.
    const int row = int((layout::print_margin + 300) * dots_per_twip);
    const bar_runs runs = measure_row(page.constScanLine(row), page.width());
    const int characters = text.size() + 2;
    EXPECT_EQ(runs.widths.size(), std::size_t(characters * 10 - 1));
    const width_summary s = classify(runs.widths, 20 * dots_per_twip, 1.0);
    EXPECT_TRUE(s.all_fit);
    std::printf("at %d dpi: narrow %d-%d dots (%.2f expected), wide %d-%d dots (%.2f)\n", dpi,
                s.narrow_min, s.narrow_max, 20 * dots_per_twip, s.wide_min, s.wide_max,
                40 * dots_per_twip);
    EXPECT_NEAR(runs.first, (layout::print_margin + 50) * dots_per_twip, 1.0);
  }
}

TEST_F(PrintTest, DarkPictureBackgroundStillPrintsAWhiteQuietZone) {
  // A dark desktop theme: the picture's background is near black.
  QPalette dark = Picture1->palette();
  dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  Picture1->setPalette(dark);
  Text1->setText("DARK 1");
  QTest::mouseClick(Command1, Qt::LeftButton);
  mnuprint->trigger();
  ASSERT_TRUE(print_answered());
  const QImage page = rasterise(pdf, dpi);
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(decode_image(page), std::vector<std::string>{"DARK 1"});
  // Ten narrow widths of white before the first bar and after the last gap,
  // on the printer's dots the page was snapped to.
  const int row = int((layout::print_margin + 300) * dots_per_twip);
  const uchar* line = page.constScanLine(row);
  const dot_grid grid = page_grid(dpi, dpi);
  const int n = grid.narrow_dots();
  const int first = grid.x(layout::print_margin + 50);
  for (int x = first - 10 * n; x < first; ++x)
    ASSERT_GT(line[x], 200) << "dot " << x;
  const int end = grid.x(layout::print_margin + 50 + 8 * 260);
  for (int x = end - n; x < end + 10 * n; ++x)
    ASSERT_GT(line[x], 200) << "dot " << x;
  EXPECT_LT(line[first], 128);
  EXPECT_LT(line[end - n - 1], 128);
}

// Before anything is drawn there is nothing to print, as there is nothing
// to export: Stampa and Stampa su… are greyed, and come back with a drawn
// symbol, not with a refused one.
TEST_F(PrintTest, PrintItemsAreGreyedUntilSomethingIsDrawn) {
  QAction* mnuprintto = window->findChild<QAction*>("mnuprintto");
  ASSERT_TRUE(mnuprintto);
  const auto state = [&] {
    return std::vector<bool>{mnuprint->isEnabled(), mnuprintto->isEnabled(),
                             window->findChild<QAction*>("mnuexport")->isEnabled()};
  };
  EXPECT_EQ(state(), (std::vector<bool>{false, false, false}));
  mnuprint->trigger();
  EXPECT_FALSE(window->printing());
  EXPECT_FALSE(QFileInfo::exists(pdf));
  QTest::mouseClick(Command1, Qt::LeftButton);
  EXPECT_EQ(state(), (std::vector<bool>{true, true, true}));
  Text1->setText("A#");
  QTest::mouseClick(Command1, Qt::LeftButton);
  EXPECT_EQ(state(), (std::vector<bool>{false, false, false}));
  for (QMessageBox* box : window->findChildren<QMessageBox*>())
    box->close();
  Text1->setText("");
  QTest::mouseClick(Command1, Qt::LeftButton); // "**" is drawn
  EXPECT_EQ(state(), (std::vector<bool>{true, true, true}));
}

TEST_F(PrintTest, PrintingLeavesTheWindowAsItWas) {
  Text1->setText("AB");
  QTest::mouseClick(Command1, Qt::LeftButton);
  const QImage before = Picture1->paint_kept_image().copy();
  mnuprint->trigger();
  ASSERT_TRUE(print_answered());
  EXPECT_EQ(Picture1->paint_kept_image(), before);
  EXPECT_TRUE(Text1->isVisible() && Command1->isVisible());
  // A later click still clears and redraws.
  Text1->setText("C");
  QTest::mouseClick(Command1, Qt::LeftButton);
  EXPECT_NE(Picture1->paint_kept_image(), before);
}

TEST_F(PrintTest, PrintedPageIsSmallVectorShapes) {
  QTest::mouseClick(Command1, Qt::LeftButton);
  mnuprint->trigger();
  ASSERT_TRUE(print_answered());
  EXPECT_LT(QFileInfo(pdf).size(), 50 * 1024);
  // Shapes, not a picture: pdfimages lists no image on the page.
  QProcess images;
  images.start("pdfimages", {"-list", pdf});
  ASSERT_TRUE(images.waitForFinished());
  const QStringList rows = QString(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(rows.size(), 2) << rows.join('\n').toStdString(); // the two header lines
}

TEST_F(PrintTest, PrinterThatFailsShowsAMessageAndRestoresTheControls) {
  window->set_print_submitter(pdf_submitter("/nonexistent-folder/page.pdf", dpi));
  QTest::mouseClick(Command1, Qt::LeftButton);
  mnuprint->trigger();
  ASSERT_TRUE(print_answered());
  ASSERT_TRUE(message());
  EXPECT_TRUE(message()->text().contains("stampa non"));
  EXPECT_TRUE(Text1->isVisible() && Command1->isVisible());
}

namespace {

// The whole first page of a PDF as a grey image at a resolution.
QImage whole_page(const QString& pdf, int resolution) {
  const QString stem = pdf + ".whole";
  QProcess::execute("pdftoppm", {"-r", QString::number(resolution), "-gray", "-png", "-singlefile",
                                 "-f", "1", "-l", "1", pdf, stem});
  return QImage(stem + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// The page's size in points, as pdfinfo reads it.
QString page_size(const QString& pdf) {
  QProcess info;
  info.start("pdfinfo", {pdf});
  info.waitForFinished();
  for (const QString& line : QString(info.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Page size:"))
      return line.section(':', 1).simplified();
  return {};
}

} // namespace

// A symbol wider than the picture: the picture shows its start, the page
// carries all of it with its quiet zone, and both decoders read it.
TEST_F(PrintTest, ASymbolWiderThanThePicturePrintsWhole) {
  constexpr int printer_dpi = 300;
  window->set_print_submitter(pdf_submitter(pdf, printer_dpi));
  const struct {
    int characters;
    const char* sheet; // what the page lies on, in points
  } cases[] = {{20, "595 x 842 pts (A4)"}, {30, "595 x 842 pts (A4)"}, {86, "1221 x 595 pts"}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.characters);
    QString text;
    for (int i = 0; i < t.characters; ++i)
      text += QChar(u"QUENDLE-42 ABCXYZ"[i % 17]);
    Text1->setText(text);
    QTest::mouseClick(Command1, Qt::LeftButton);
    EXPECT_FALSE(Picture1->toolTip().isEmpty());
    mnuprint->trigger();
    ASSERT_TRUE(print_answered());
    EXPECT_FALSE(message());
    EXPECT_EQ(page_size(pdf), t.sheet);
    const QImage page = whole_page(pdf, printer_dpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(decode_image(page), std::vector<std::string>{text.toStdString()});
    EXPECT_EQ(zxing_read(page), text.toStdString());
    // Through the middle of the bars: every bar and space of the symbol.
    const int row = int((layout::print_margin + 300) * printer_dpi / 1440.0);
    const bar_runs runs = measure_row(page.constScanLine(row), page.width());
    EXPECT_EQ(runs.widths.size(), std::size_t((t.characters + 2) * 10 - 1));
  }
}

// Past the export's bound nothing is printed, and the user is told why.
TEST_F(PrintTest, ATextOverTheBoundIsNotPrinted) {
  Text1->setText(QString(87, 'A'));
  QTest::mouseClick(Command1, Qt::LeftButton);
  EXPECT_TRUE(mnuprint->isEnabled());
  mnuprint->trigger();
  EXPECT_FALSE(window->printing());
  ASSERT_TRUE(message());
  EXPECT_TRUE(message()->text().contains("non \u00E8 stato stampato: testo troppo lungo: 87 "
                                         "caratteri"))
      << message()->text().toStdString();
  EXPECT_FALSE(QFileInfo::exists(pdf));
  message()->close();
  QTest::qWait(1);
  // Stampa su… says the same before any dialog.
  window->findChild<QAction*>("mnuprintto")->trigger();
  EXPECT_FALSE(window->printing());
  EXPECT_FALSE(window->findChild<QDialog*>("print_dialog"));
  ASSERT_TRUE(message());
  EXPECT_TRUE(message()->text().contains("testo troppo lungo"));
}

// A symbol that fits prints exactly as before: the page is the one of the
// picture's own drawing.
TEST_F(PrintTest, ASymbolThatFitsPrintsThePicturesOwnPage) {
  for (const QString& text : {QString("Codice a barre"), QString(19, 'M'), QString("")}) {
    SCOPED_TRACE(text.toStdString());
    Text1->setText(text);
    QTest::mouseClick(Command1, Qt::LeftButton);
    EXPECT_TRUE(Picture1->toolTip().isEmpty());
    const page_colors colors{window->centralWidget()->palette().color(QPalette::Window).rgb() &
                                 0xFFFFFFu,
                             Picture1->background().rgb() & 0xFFFFFFu};
    const std::optional<page_content> page = window->printed_page();
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, page_of(Picture1->kept(), colors));
  }
}
