#include "qt/profile_picture.h"
#include "qt/system_locale.h"
#include "qt/verify_dialog.h"
#include "window_fixture.h"

#include "formats/symbol_bitmap.h"
#include "model/symbol_drawing.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Our own symbol at 600 dpi as a scanner shows it: paper 90 %, bars 8 %,
// and a grey spot of 59 % (above the threshold, 49 %) in the first wide space (quiet zone 80 px,
// the start's narrow bar 8, then its wide space 16) that a verifier marks.
grey_image scan_with_spot() {
  const symbol_bitmap bitmap = bitmap_of(symbol_of(u"QUENDLE-29", upper_by_system_locale), 600);
  const raster bars = raster_of(bitmap);
  grey_image image;
  image.width = bars.width();
  image.height = bars.height();
  image.dpi = 600;
  image.grey.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.grey[static_cast<std::size_t>(y) * image.width + x] = bars.white(x, y) ? 230 : 20;
  for (int y = 0; y < image.height; ++y)
    for (int x = 92; x < 100; ++x)
      if (bars.white(x, y))
        image.grey[static_cast<std::size_t>(y) * image.width + x] = 150;
  return image;
}

} // namespace

TEST_F(WindowTest, VerificaStampaIsInTheFileMenu) {
  QAction* item = window->findChild<QAction*>("mnuverify");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), QString::fromUtf16(u"&Verifica stampa\u2026"));
  EXPECT_TRUE(mnufile->actions().contains(item));
}

// The dialog paints what the view decided: the lines of text, and the
// worst line's profile with the spot's space marked.
TEST_F(WindowTest, VerifyDialogShowsTheGradesBesideTheProfile) {
  const verify_view view = verify_view_of(scan_with_spot(), {}, u"scan.png");
  ASSERT_EQ(view.problem, u"");
  ASSERT_FALSE(view.summary.empty());
  EXPECT_EQ(view.summary[1], u"Letto: \u00ABQUENDLE-29\u00BB, girato di 0 gradi");
  ASSERT_FALSE(view.plot.faulty.empty());
  // The marked space holds the spot: samples from 92 px, the profile
  // starting 12 X (96 px) before the start, clipped at the image's edge.
  const auto [from, to] = view.plot.faulty.front();
  EXPECT_LT(from, 100);
  EXPECT_GT(to, 92);

  verify_dialog dialog(window.get(), view, "scan.png");
  dialog.resize(1100, 420);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_TRUE(dialog.findChild<QLabel*>("verify_summary")->text().startsWith("Voto del simbolo: "));
  EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>("verify_table")->toPlainText().startsWith("Linea"));
  auto* picture = dialog.findChild<profile_picture*>("profile_picture");
  ASSERT_TRUE(picture);
  const QImage shown = picture->grab().toImage();
  int red = 0, black = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QColor c = shown.pixelColor(x, y);
      red += c.red() > 240 && c.green() < 215 && c.blue() < 215;
      black += c.red() < 60 && c.green() < 60 && c.blue() < 60;
    }
  EXPECT_GT(red, 100) << "no failing element marked";
  EXPECT_GT(black, 500) << "no profile drawn";
  if (const QByteArray shot = qgetenv("QUENDLE_VERIFY_SCREENSHOT"); !shot.isEmpty())
    dialog.grab().save(QString::fromLocal8Bit(shot));
}

// The menu's whole path with a PGM, whose file carries no resolution: the
// file chosen, the question for its dots per inch, then the grades; a
// question cancelled grades nothing. The spot's defects, 0.41, are an F
// (D takes up to 0.30) on every line: 0.0.
TEST_F(WindowTest, VerificaStampaAsksTheResolutionAPgmDoesNotGive) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("spot.pgm");
  const grey_image image = scan_with_spot();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("P5\n") + QByteArray::number(image.width) + ' ' +
             QByteArray::number(image.height) + "\n255\n");
  // A byte a pixel, as maxval 255 has it.
  QByteArray pixels;
  for (const std::uint16_t grey : image.grey)
    pixels += static_cast<char>(grey);
  file.write(pixels);
  file.close();
  const QString question =
      QString::fromUtf16(u"L'immagine \u00AB") + path +
      QString::fromUtf16(u"\u00BB non dice la sua risoluzione: indicare i punti per pollice della "
                         u"scansione.\n\nPunti per pollice:");
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    QString asked;
    int offered = 0;
    // The dialogs run their own loops: each is answered from within.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible())
        return;
      if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        // Typed in the name field, as a user does: the dialog's list of
        // the folder loads in the background and may not hold it yet.
        files->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        // QFileDialog's accept is protected; through QDialog it still runs.
        static_cast<QDialog*>(files)->accept();
      } else if (auto* box = qobject_cast<QInputDialog*>(modal)) {
        asked = box->labelText();
        offered = box->intValue();
        if (answered)
          box->accept();
        else
          box->reject();
      } else if (auto* warning = qobject_cast<QMessageBox*>(modal)) {
        // A warning where none is due: said, and closed so the test ends.
        ADD_FAILURE() << warning->text().toStdString();
        warning->close();
      }
    });
    poll.start(20);
    window->findChild<QAction*>("mnuverify")->trigger();
    poll.stop();
    EXPECT_EQ(asked, question);
    EXPECT_EQ(offered, 600);
    auto* shown = window->findChild<verify_dialog*>("verify_dialog");
    ASSERT_EQ(shown != nullptr, answered);
    if (!answered)
      continue;
    EXPECT_TRUE(shown->findChild<QLabel*>("verify_summary")
                    ->text()
                    .startsWith(QString::fromUtf16(
                        u"Voto del simbolo: 0.0/10/660 (F), la media delle 10 linee\n"
                        u"Letto: \u00ABQUENDLE-29\u00BB, girato di 0 gradi\n")));
    EXPECT_TRUE(shown->findChild<profile_picture*>("profile_picture"));
    delete shown;
  }
}
