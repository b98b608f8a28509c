#include "qt/profile_picture.h"
#include "qt/system_locale.h"
#include "qt/verify_dialog.h"
#include "window_fixture.h"

#include "formats/symbol_bitmap.h"
#include "model/symbol_drawing.h"

#include <QLabel>
#include <QPlainTextEdit>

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
