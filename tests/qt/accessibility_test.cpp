#include "model/layout.h"
#include "print_pdf.h"
#include "qt/symbol_export.h"
#include "support/zbar_decode.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

// The interfaces a screen reader meets, found by walking the window's
// accessible tree from its top, as an assistive tool does.
QAccessibleInterface* find_in_tree(QAccessibleInterface* at, QObject* object) {
  if (!at)
    return nullptr;
  if (at->object() == object)
    return at;
  for (int i = 0; i < at->childCount(); ++i)
    if (QAccessibleInterface* found = find_in_tree(at->child(i), object))
      return found;
  return nullptr;
}

class AccessibilityTest : public WindowTest {
protected:
  QAccessibleInterface* reached(QObject* object) {
    return find_in_tree(QAccessible::queryAccessibleInterface(window.get()), object);
  }
  QString description() {
    QAccessibleInterface* i = reached(Picture1);
    return i ? i->text(QAccessible::Description) : QString("(not in the tree)");
  }
  void create(const QString& text) {
    Text1->setText(text);
    QTest::mouseClick(Command1, Qt::LeftButton);
  }
};

std::vector<std::string> decode_pdf(const QString& pdf) {
  const QImage grey = rasterise(pdf, 600);
  return zbar_decode(grey.constBits(), grey.width(), grey.height(), grey.bytesPerLine());
}

} // namespace

TEST_F(AccessibilityTest, ControlsCarryNamesAndRoles) {
  const struct {
    QWidget* w;
    const char* name;
    QAccessible::Role role;
  } rows[] = {
      {Text1, "Testo del codice a barre", QAccessible::EditableText},
      {Picture1, "Codice a barre", QAccessible::Graphic},
      {Command1, "Crea Codice a barre", QAccessible::Button},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QAccessibleInterface* i = reached(row.w);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->text(QAccessible::Name), row.name);
    EXPECT_EQ(i->role(), row.role);
    EXPECT_TRUE(i->state().focusable);
  }
  // The field's text is its value, not its name.
  EXPECT_EQ(reached(Text1)->text(QAccessible::Value), "Codice a barre");
}

TEST_F(AccessibilityTest, PictureDescriptionFollowsEachCreate) {
  EXPECT_EQ(description(), "nessun codice");
  QTest::mouseClick(Command1, Qt::LeftButton);
  EXPECT_EQ(description(), "*CODICE A BARRE*");
  create("a#1");
  EXPECT_EQ(description(), QString::fromUtf8("nessun codice: l'ultimo testo non può essere "
                                             "scritto in Code 39"));
  for (QMessageBox* box : window->findChildren<QMessageBox*>())
    box->close();
  create("ab-1");
  EXPECT_EQ(description(), "*AB-1*");
  EXPECT_TRUE(Picture1->toolTip().isEmpty());
  // Wider than the picture: the description and the tooltip say that only
  // its start shows, and that paper and files carry it whole.
  create("ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(description(), "*ABCDEFGHIJKLMNOPQRSTU* (il riquadro mostra solo l'inizio del codice a "
                           "barre: la stampa e l'esportazione lo riportano intero)");
  EXPECT_EQ(Picture1->toolTip(), "Il riquadro mostra solo l'inizio del codice a barre: la stampa e "
                                 "l'esportazione lo riportano intero.");
  create(QString(87, 'A'));
  EXPECT_TRUE(description().endsWith("troppo lungo per la stampa e l'esportazione (al massimo 86 "
                                     "caratteri))"))
      << description().toStdString();
  EXPECT_TRUE(Picture1->toolTip().startsWith("Il riquadro mostra solo l'inizio"));
  create("");
  EXPECT_EQ(description(), "**");
  EXPECT_TRUE(Picture1->toolTip().isEmpty());
}

// Every title and item has its underlined letter, and each letter stands
// once in the bar and once in each menu: a letter two items share only
// moves between them, and neither is chosen.
TEST_F(AccessibilityTest, EveryMenuItemHasALetterOfItsOwn) {
  const auto letters_of_their_own = [](const QList<QAction*>& items, const QString& where) {
    QList<QKeySequence> seen;
    for (QAction* a : items) {
      if (a->isSeparator())
        continue;
      const QKeySequence letter = QKeySequence::mnemonic(a->text());
      EXPECT_FALSE(letter.isEmpty()) << where.toStdString() << ": " << a->text().toStdString();
      EXPECT_FALSE(seen.contains(letter)) << where.toStdString() << ": " << a->text().toStdString()
                                          << " repeats " << letter.toString().toStdString();
      seen << letter;
    }
  };
  const QList<QAction*> bar = window->menuBar()->actions();
  letters_of_their_own(bar, "the menu bar");
  for (QAction* title : bar) {
    ASSERT_TRUE(title->menu());
    letters_of_their_own(title->menu()->actions(), title->text());
  }
}

// The letters choose their item at once, from the keyboard alone: Alt+F,
// P asks for the export's file; Alt+?, I shows the About box; Alt+F, E
// closes the window.
TEST_F(AccessibilityTest, LettersChooseTheirItem) {
  auto* exporter = window->findChild<symbol_export*>();
  ASSERT_TRUE(exporter);
  int asked = 0;
  exporter->set_chooser([&asked](QWidget*) {
    ++asked;
    return std::optional<symbol_export::choice>();
  });
  QTest::mouseClick(Command1, Qt::LeftButton);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const auto menu_named = [this](const char* name) { return window->findChild<QMenu*>(name); };

  QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return mnufile->isVisible(); }));
  QTest::keyClick(mnufile, Qt::Key_P);
  EXPECT_EQ(asked, 1) << "Alt+F, P did not choose Esporta";
  EXPECT_TRUE(QTest::qWaitFor([this] { return !mnufile->isVisible(); }));

  window->activateWindow();
  QTest::keyClick(window.get(), Qt::Key_Question, Qt::AltModifier);
  QMenu* help = menu_named("mnuhelp");
  ASSERT_TRUE(help);
  ASSERT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); })) << "Alt+? opened no menu";
  QTest::keyClick(help, Qt::Key_I);
  ASSERT_TRUE(QTest::qWaitFor([this] { return window->findChild<QMessageBox*>("about"); }));
  window->findChild<QMessageBox*>("about")->close();

  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return mnufile->isVisible(); }));
  QTest::keyClick(mnufile, Qt::Key_E);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); })) << "Alt+F, E left it open";
}

// Tab from the picture to the field, type, Tab to the button, Space; then
// Alt+F and the mnemonic of "Stampa". No mouse at all.
TEST_F(AccessibilityTest, CreateAndPrintFromTheKeyboardAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath("keys.pdf");
  window->set_print_submitter(pdf_submitter(pdf, 600));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Picture1->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), Picture1);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Text1);
  QTest::keyClick(Text1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Text1, "kb-7");
  QTest::keyClick(Text1, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Command1);
  QTest::keyClick(Command1, Qt::Key_Space);
  EXPECT_EQ(description(), "*KB-7*");
  EXPECT_FALSE(Picture1->kept().empty());

  QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return mnufile->isVisible(); }));
  QTest::keyClick(mnufile, Qt::Key_S);
  ASSERT_TRUE(QTest::qWaitFor([&pdf] { return QFileInfo(pdf).size() > 0; }));
  EXPECT_EQ(decode_pdf(pdf), std::vector<std::string>{"KB-7"});
  EXPECT_FALSE(mnufile->isVisible());
  // Hidden while printing, the button gets the focus back: it is the
  // window's focus (the offscreen platform leaves no window active once the
  // menu has closed; a desktop gives the activation back to the window).
  EXPECT_EQ(window->focusWidget(), Command1);
  QTest::keyClick(Command1, Qt::Key_Tab);
  EXPECT_EQ(window->focusWidget(), Picture1);
}

TEST_F(AccessibilityTest, MessageTakesReturnAndEscape) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    create("#");
    QMessageBox* box = message();
    ASSERT_TRUE(box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, key);
    EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(message());
  }
}

// A dark theme darkens the picture around the symbol, never within the
// symbol's own quiet zone.
TEST_F(AccessibilityTest, SymbolStaysBlackOnWhiteOnADarkPicture) {
  QPalette dark = Picture1->palette();
  dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  Picture1->setPalette(dark);
  QTest::mouseClick(Command1, Qt::LeftButton); // "*CODICE A BARRE*", bars from 50 to 4209
  const QImage& image = Picture1->paint_kept_image();
  const double k = Picture1->logicalDpiX() * Picture1->devicePixelRatioF() / 1440.0;
  const auto at = [&](int x, int y) {
    return QColor(image.pixel(layout::device_pixel(x, k), layout::device_pixel(y, k))).rgb() &
           0xFFFFFFu;
  };
  const struct {
    const char* where;
    int x, y;
    QRgb colour;
  } points[] = {
      {"left of the first bar", 10, 300, 0xFFFFFF},   {"first bar", 50, 300, 0x000000},
      {"above the bars", 2000, 20, 0xFFFFFF},         {"below the bars", 2000, 700, 0xFFFFFF},
      {"right of the last gap", 4300, 300, 0xFFFFFF}, {"past the quiet zone", 4500, 300, 0x202020},
      {"under the quiet zone", 2000, 900, 0x202020},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.where);
    EXPECT_EQ(at(p.x, p.y), p.colour);
  }
  // Blank again after a refused text: the theme's colour only.
  create("#");
  const QImage& blank = Picture1->paint_kept_image();
  EXPECT_EQ(QColor(blank.pixel(0, 0)).rgb() & 0xFFFFFFu, 0x202020u);
}
