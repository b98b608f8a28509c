/*
 * Drives the window's export and copy items as a user would: a click on Command1 draws Text1's
 * text, and the outcome enables or disables both items. The export test swaps the file chooser for
 * a lambda, so a trigger runs through to a written file with no dialog in between. The copy test
 * reads its result back from the application's clipboard.
 */
#include "qt/symbol_export.h"
#include "support/qpdf_check.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

QAction* item(QWidget* window, const char* name) { return window->findChild<QAction*>(name); }

} // namespace

TEST_F(WindowTest, ExportAndCopyFollowWhatIsDrawn) {
  QAction* exporting = item(window.get(), "mnuexport");
  QAction* copying = item(window.get(), "mnucopy");
  ASSERT_TRUE(exporting && copying);
  EXPECT_EQ(exporting->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
  EXPECT_EQ(copying->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  // Stampa and Stampa su… first, then Esporta…; Modifica after File; every
  // item a mnemonic.
  EXPECT_EQ(mnufile->actions().value(0), mnuprint);
  EXPECT_EQ(mnufile->actions().value(2), exporting);
  const QList<QAction*> bar = window->menuBar()->actions();
  ASSERT_EQ(bar.size(), 4); // File, Modifica, Opzioni, ?
  EXPECT_EQ(bar[1]->menu()->objectName(), "mnuedit");
  for (QAction* a : {bar[0], bar[1], mnuprint, exporting, copying})
    EXPECT_TRUE(a->text().contains('&')) << a->text().toStdString();

  // The refusal comes between two drawings, so the items must go from enabled to disabled and back
  // again.
  struct step {
    const char* name;
    QString text;
    bool enabled;
  } steps[] = {{"drawn", "abc", true}, {"refused", "a\u00E7", false}, {"drawn again", "X", true}};
  EXPECT_FALSE(exporting->isEnabled()) << "before anything is drawn";
  EXPECT_FALSE(copying->isEnabled());
  for (const step& s : steps) {
    SCOPED_TRACE(s.name);
    Text1->setText(s.text);
    Command1->click();
    EXPECT_EQ(exporting->isEnabled(), s.enabled);
    EXPECT_EQ(copying->isEnabled(), s.enabled);
    // A refused text opens a message box, closed here before the next step clicks again.
    for (QMessageBox* box : window->findChildren<QMessageBox*>())
      box->close();
  }
}

TEST_F(WindowTest, ExportWritesTheChosenFileAndSaysWhyWhenItCannot) {
  QTemporaryDir dir;
  auto* exporter = window->findChild<symbol_export*>();
  ASSERT_TRUE(exporter);
  QString path;
  // The lambda holds path by reference, so assigning path below changes the next export's answer.
  exporter->set_chooser([&](QWidget*) { return symbol_export::choice{path, 600}; });
  Text1->setText("quendle");
  Command1->click();
  for (const char* name : {"a.svg", "a.pdf", "a.png"}) {
    SCOPED_TRACE(name);
    path = dir.filePath(name);
    item(window.get(), "mnuexport")->trigger();
    EXPECT_FALSE(message());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_GT(f.size(), 100);
    if (path.endsWith(".pdf")) {
      EXPECT_EQ(qpdf_file_problems(path.toStdString()), "");
    }
  }
  // The folder "missing" is not created in dir, so the file cannot be opened there.
  path = dir.filePath("missing/a.svg");
  item(window.get(), "mnuexport")->trigger();
  ASSERT_TRUE(message());
  EXPECT_TRUE(message()->text().contains(QString::fromUtf16(u"la cartella non esiste")))
      << message()->text().toStdString();
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(WindowTest, CopyPutsSvgAndPngOnTheClipboard) {
  Command1->click();
  item(window.get(), "mnucopy")->trigger();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->data("image/svg+xml").startsWith("<?xml"));
  // The hex escape ends at P, which is no hex digit, so this is the PNG signature's first four
  // bytes.
  EXPECT_TRUE(data->data("image/png").startsWith("\x89PNG"));
}
