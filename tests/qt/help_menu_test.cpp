// The "?" menu's "Informazioni su Quendle…": the version CMake gives the
// project, the Qt it runs on, the copyright and the licence's words.
#include "window_fixture.h"

#include <QAbstractButton>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>

namespace {

// LICENSE a paragraph a line, as the box gives it.
QString licence_paragraphs() {
  QFile f(QUENDLE_LICENSE_FILE);
  if (!f.open(QIODevice::ReadOnly))
    return "(no " QUENDLE_LICENSE_FILE ")";
  QString text = QString::fromUtf8(f.readAll());
  text.replace(QRegularExpression("([^\\n])\\n(?=[^\\n])"), "\\1 ");
  return text;
}

} // namespace

TEST_F(WindowTest, AboutBoxGivesVersionQtCopyrightAndLicence) {
  const QList<QAction*> bar = window->menuBar()->actions();
  ASSERT_FALSE(bar.isEmpty());
  EXPECT_EQ(bar.last()->text(), "&?") << "the ? menu closes the bar";
  QAction* about = window->findChild<QAction*>("mnuabout");
  ASSERT_TRUE(about);
  ASSERT_TRUE(bar.last()->menu() && bar.last()->menu()->actions().contains(about));
  EXPECT_EQ(about->text(), QString::fromUtf8("&Informazioni su Quendle…"));

  about->trigger();
  auto* box = window->findChild<QMessageBox*>("about");
  ASSERT_TRUE(box);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
  EXPECT_EQ(box->windowTitle(), "Informazioni su Quendle");
  const QStringList lines = box->text().split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0], "Quendle " QUENDLE_PROJECT_VERSION);
  EXPECT_TRUE(lines.contains(QString::fromUtf8("Copyright © 2026 The Quendle developers")))
      << box->text().toStdString();
  EXPECT_TRUE(box->text().contains("licenza MIT"));
  EXPECT_TRUE(box->text().contains(QString("Qt ") + qVersion()));
  EXPECT_EQ(box->detailedText(), licence_paragraphs());
  // The licence is a button away, named in Italian.
  QStringList buttons;
  for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
    buttons << b->text();
  EXPECT_TRUE(buttons.filter("dettagli").size() == 1) << buttons.join('|').toStdString();
  // Window-modal, not blocking: Escape closes it.
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); }));
}
