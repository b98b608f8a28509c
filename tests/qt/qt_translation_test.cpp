// Qt's own dialogs speak Italian, as the window does, whatever the locale:
// the widgets Qt draws where the desktop has no file dialog of its own.
#include "dialog_words.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

TEST_F(WindowTest, ExportsFileDialogSpeaksItalian) {
  Command1->click();
  QStringList words;
  bool seen = false;
  // The dialog runs its own loop: it is read, then closed, from within.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
      return;
    seen = true;
    words = dialog_words(dialog);
    dialog->reject();
  });
  poll.start(20);
  window->findChild<QAction*>("mnuexport")->trigger();
  poll.stop();
  ASSERT_TRUE(seen) << "no file dialog";
  for (const char* italian : {"Salva", "Annulla", "Cerca in:", "Nome del file:"})
    EXPECT_TRUE(words.contains(italian)) << italian << " not in: " << words.join('|').toStdString();
  for (const char* english : {"Save", "Cancel", "Look in:", "File name:", "Files of type:"})
    EXPECT_FALSE(words.contains(english)) << english;
}
