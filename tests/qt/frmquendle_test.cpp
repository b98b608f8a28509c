/*
 * Drives the Quendle window with simulated clicks and keys and checks its layout, its drawing and
 * what it refuses. The drawing tests replay the same text through code39::drawsymbol into a
 * recording surface, turn the recorded lines into one expected colour per device column, and
 * compare that with a pixel row of the picture's kept image. Positions are in twips, 1440 to the
 * inch, and a factor k turns them into device pixels; k must include the screen's pixel ratio,
 * because the kept image is in device pixels.
 */
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "model/layout.h"
#include "support/recording_surface.h"
#include "window_fixture.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

namespace {

// Converts the whole string at once, since upper-casing can change its length. The result follows
// the locale of the machine that runs the tests.
std::u16string qt_upper(const std::u16string& s) {
  return QLocale::system().toUpper(QString::fromStdU16String(s)).toStdU16String();
}

// The colour each device column should get: the last core line landing in it.
std::vector<QRgb> expected_columns(const std::u16string& text, double k, int columns,
                                   QRgb background) {
  // The patterns are loaded before drawsymbol runs, so this helper does not rely on a window
  // having drawn first.
  code39::loadpatterns();
  recording_surface lines;
  code39::drawsymbol(lines, text, qt_upper);
  std::vector<QRgb> out(columns, background);
  for (const auto& l : lines.lines()) {
    // Lines less than a pixel apart can share a column; the later one overwrites the earlier.
    // Columns past the right edge are dropped, as the picture cannot show them.
    const int c = layout::device_pixel(l.x1, k);
    if (c < columns)
      out[c] = 0xFF000000u | l.c;
  }
  return out;
}

// The row must lie inside the image. Pixels come back as full QRgb values, alpha included, which
// is why expected_columns sets the alpha to 0xFF.
std::vector<QRgb> scanline(const QImage& image, int row) {
  std::vector<QRgb> out;
  for (int x = 0; x < image.width(); ++x)
    out.push_back(image.pixel(x, row));
  return out;
}

// Every pixel must equal the background exactly; an image with no pixels counts as blank.
bool blank(const QImage& image, QRgb background) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background)
        return false;
  return true;
}

} // namespace

TEST_F(WindowTest, StartsAsLaidOutInTwips) {
  EXPECT_EQ(window->windowTitle(), "Quendle");
  EXPECT_EQ(Text1->text(), "Codice a barre");
  EXPECT_EQ(Command1->text(), "Crea Codice a barre");
  EXPECT_EQ(mnufile->title().remove('&'), "File");
  EXPECT_EQ(mnuprint->text().remove('&'), "Stampa");
  // Stampa first, Esci last, each with its mnemonic and its keys.
  QStringList items;
  for (QAction* a : mnufile->actions())
    if (!a->isSeparator()) {
      EXPECT_TRUE(a->text().contains('&')) << a->text().toStdString();
      // Caption and keys are joined by a bar, so an entry ending in "|" also proves that the item
      // has no shortcut.
      items << a->text().remove('&') + "|" + a->shortcut().toString();
    }
  EXPECT_EQ(items,
            QStringList({"Stampa|", "Stampa su\u2026|Ctrl+P", "Esporta\u2026|Ctrl+E",
                         "Etichette\u2026|Ctrl+L", "Verifica stampa\u2026|", "Esci|Ctrl+Q"}));

  const int dpi = window->logicalDpiX();
  // At 96 dpi a pixel is 15 twips, so 5535 twips are 369 pixels. The checks allow one pixel for
  // rounding.
  const auto px = [dpi](int twips) { return twips * dpi / 1440.0; };
  QWidget* client = window->centralWidget();
  EXPECT_NEAR(client->width(), px(5535), 1.0);
  EXPECT_NEAR(client->height(), px(1620), 1.0);
  const struct {
    QWidget* w;
    int left, top, width, height;
  } controls[] = {
      {Picture1, 0, 0, 5535, 975},
      {Text1, 0, 1200, 2775, 375},
      {Command1, 2880, 1200, 2535, 375},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.w->objectName().toStdString());
    EXPECT_EQ(c.w->parentWidget(), client);
    EXPECT_NEAR(c.w->x(), px(c.left), 1.0);
    EXPECT_NEAR(c.w->y(), px(c.top), 1.0);
    EXPECT_NEAR(c.w->width(), px(c.width), 1.0);
    EXPECT_NEAR(c.w->height(), px(c.height), 1.0);
  }

  // Tab order: picture, text, button.
  QWidget* w = Picture1;
  // The step comes before the test, so the starting widget is never its own answer; labels and
  // other widgets that refuse focus are passed over.
  do
    w = w->nextInFocusChain();
  while (w->focusPolicy() == Qt::NoFocus);
  EXPECT_EQ(w, Text1);
  w = Text1;
  do
    w = w->nextInFocusChain();
  while (w->focusPolicy() == Qt::NoFocus);
  EXPECT_EQ(w, Command1);

  EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
  // Qt sets this attribute by itself for plain windows but not for Qt::Tool ones, so without it
  // closing the window would not end the application.
  EXPECT_TRUE(window->testAttribute(Qt::WA_QuitOnClose));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(Command1->isDefault());
  EXPECT_FALSE(Command1->autoDefault());
  // QLineEdit stops at 32767 characters by default and would cut a longer paste.
  EXPECT_GT(Text1->maxLength(), 1000000);

  EXPECT_TRUE(blank(Picture1->paint_kept_image(), Picture1->background().rgb()));
}

TEST_F(WindowTest, ClickDrawsTheColumnsTheCoreLinesGive) {
  for (const QString& text : {QString("Codice a barre"), QString("ab1"), QString("x")}) {
    SCOPED_TRACE(text.toStdString());
    Text1->setText(text);
    QTest::mouseClick(Command1, Qt::LeftButton);
    // Only the drawing is upper-cased: "ab1" stays "ab1" in the field.
    EXPECT_EQ(Text1->text(), text);

    const QImage& image = Picture1->paint_kept_image();
    const double dpr = Picture1->devicePixelRatioF();
    // The rows compared below must have equal lengths, so a wrong width ends the test here.
    ASSERT_EQ(image.width(), qRound(Picture1->width() * dpr));
    // Device pixels per twip: 96 dpi at a ratio of 1.5 gives 0.1, which puts 300 twips at pixel
    // 30.
    const double k = Picture1->logicalDpiX() * dpr / 1440.0;
    const QRgb bg = Picture1->background().rgb();
    const auto expected = expected_columns(text.toStdU16String(), k, image.width(), bg);
    // 300 twips is midway between the 50 and 550 used below, so the row crosses the bars well away
    // from their ends.
    EXPECT_EQ(scanline(image, layout::device_pixel(300, k)), expected);
    // Above the top edge and below the bottom edge only the background.
    EXPECT_EQ(scanline(image, layout::device_pixel(50, k) - 1),
              std::vector<QRgb>(image.width(), bg));
    EXPECT_EQ(scanline(image, layout::device_pixel(550, k) + 1),
              std::vector<QRgb>(image.width(), bg));
    // What is painted on screen is that image.
    const QImage shown = Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(scanline(shown, layout::device_pixel(300, k)), expected);
  }
}

TEST_F(WindowTest, SecondClickWipesALongerFirstSymbol) {
  Text1->setText("ABCDEFGHIJKLMNOPQRST");
  QTest::mouseClick(Command1, Qt::LeftButton);
  Text1->setText("1");
  QTest::mouseClick(Command1, Qt::LeftButton);
  const QImage& image = Picture1->paint_kept_image();
  const double k = Picture1->logicalDpiX() * Picture1->devicePixelRatioF() / 1440.0;
  // The whole row is compared, so a bar left from the twenty-letter symbol to the right of the
  // short one would fail here.
  EXPECT_EQ(scanline(image, layout::device_pixel(300, k)),
            expected_columns(u"1", k, image.width(), Picture1->background().rgb()));
}

TEST_F(WindowTest, RefusedTextShowsWhyAndLeavesTheSurfaceBlank) {
  QTest::mouseClick(Command1, Qt::LeftButton); // a symbol that must go away
  Text1->setText("A#1");
  QTest::mouseClick(Command1, Qt::LeftButton);
  QMessageBox* box = message();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisible());
  // Positions are counted from 1: in "A#1" the refused character has index 1 and is reported as 2.
  EXPECT_TRUE(box->text().contains(QString::fromUtf8("«#» alla posizione 2")));
  EXPECT_TRUE(box->text().contains("- . $ / + %"));
  EXPECT_TRUE(blank(Picture1->paint_kept_image(), Picture1->background().rgb()));
  // The kept drawing must be empty too, or a later repaint could bring the earlier symbol back.
  EXPECT_TRUE(Picture1->kept().empty());
  EXPECT_EQ(Text1->text(), "A#1");
}

TEST_F(WindowTest, EnterAndPictureClicksDrawNothing) {
  const QPoint where = window->pos();
  QTest::keyClick(Text1, Qt::Key_Return);
  QTest::mouseClick(Picture1, Qt::LeftButton);
  EXPECT_TRUE(Picture1->kept().empty());
  EXPECT_TRUE(blank(Picture1->paint_kept_image(), Picture1->background().rgb()));
  // With no title bar to tell them apart, a click on the picture must not shift the window either.
  EXPECT_EQ(window->pos(), where);
  EXPECT_FALSE(message());
}

TEST_F(WindowTest, KeysCloseTheFramelessWindow) {
  for (const auto& [key, modifier] :
       {std::pair{Qt::Key_Q, Qt::ControlModifier}, std::pair{Qt::Key_F4, Qt::AltModifier}}) {
    // The previous round closed the window, so each key needs it shown and exposed again.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The keys go to the text field, so the shortcuts must work while a child widget receives the
    // typing.
    QTest::keyClick(Text1, key, modifier);
    EXPECT_FALSE(window->isVisible()) << QKeySequence(key | modifier).toString().toStdString();
  }
}

TEST_F(WindowTest, PastedMillionCharactersDrawTheirVisiblePart) {
  Text1->setText(QString(1000000, 'a'));
  ASSERT_EQ(Text1->text().size(), 1000000); // no length limit of its own
  QTest::mouseClick(Command1, Qt::LeftButton);
  EXPECT_FALSE(message());
  const QImage& image = Picture1->paint_kept_image();
  const double k = Picture1->logicalDpiX() * Picture1->devicePixelRatioF() / 1440.0;
  // The expectation uses 21 capitals instead of a million: whatever passes the right edge is
  // dropped, so the two agree once 21 characters fill the width. Capitals also show that the typed
  // "a" is drawn as "A".
  EXPECT_EQ(
      scanline(image, layout::device_pixel(300, k)),
      expected_columns(std::u16string(21, u'A'), k, image.width(), Picture1->background().rgb()));
}

TEST_F(WindowTest, HiddenBeforeShownKeepsWhatWasDrawn) {
  // Drawn while hidden: the kept drawing must not be lost.
  frmquendle hidden;
  // The fixture's pointers belong to its own window, so this second form's children are looked up
  // by object name.
  auto* picture = hidden.findChild<picture_box*>("Picture1");
  auto* text = hidden.findChild<QLineEdit*>("Text1");
  auto* button = hidden.findChild<QPushButton*>("Command1");
  text->setText("HIDDEN");
  // click() emits the signal without a mouse event, so it works on a form that is not on screen.
  button->click();
  hidden.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hidden));
  const QImage& image = picture->paint_kept_image();
  // Read after the form is exposed, so that k matches the screen it is shown on.
  const double k = picture->logicalDpiX() * picture->devicePixelRatioF() / 1440.0;
  EXPECT_EQ(scanline(image, layout::device_pixel(300, k)),
            expected_columns(u"HIDDEN", k, image.width(), picture->background().rgb()));
}

TEST_F(WindowTest, RunsAtThePixelRatioItsScreenAsksFor) {
  // The .hidpi runs must really be on a 144-dpi screen.
  const double dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
  // An unset variable reads as 0 and means a ratio of 1; 144 gives 1.5, and a picture 369 wide
  // then needs 553.5 pixels, rounded to 554.
  const double expected = dpi > 0 ? dpi / 96.0 : 1.0;
  EXPECT_DOUBLE_EQ(Picture1->devicePixelRatioF(), expected);
  EXPECT_EQ(Picture1->paint_kept_image().width(), qRound(Picture1->width() * expected));
}
