// Run with CUPS_SERVER pointing at nothing: no print service is running.
#include "window_fixture.h"

TEST_F(WindowTest, NoPrintServiceSaysSoAndNothingHangs) {
  QTest::mouseClick(Command1, Qt::LeftButton);
  mnuprint->trigger();
  EXPECT_TRUE(Text1->isVisible() && Command1->isVisible());
  ASSERT_TRUE(print_answered());
  ASSERT_TRUE(message());
  // The service is down, not the printer missing.
  EXPECT_TRUE(message()->text().contains("servizio di stampa non \u00E8 raggiungibile"))
      << message()->text().toStdString();
  EXPECT_FALSE(message()->text().contains("Nessuna stampante predefinita"));
  EXPECT_TRUE(Text1->isVisible() && Command1->isVisible());
  EXPECT_TRUE(mnuprint->isEnabled());
  EXPECT_EQ(Text1->text(), "Codice a barre");
  EXPECT_FALSE(Picture1->kept().empty());
}

// Stampa su… finds out first that there is no service, and says so in
// place of a dialog that could only print to a file.
TEST_F(WindowTest, PrintDialogWithoutAPrintServiceSaysSo) {
  QTest::mouseClick(Command1, Qt::LeftButton);
  window->findChild<QAction*>("mnuprintto")->trigger();
  ASSERT_TRUE(print_answered());
  EXPECT_FALSE(window->findChild<QDialog*>("print_dialog"));
  ASSERT_TRUE(message());
  EXPECT_TRUE(message()->text().contains("servizio di stampa non \u00E8 raggiungibile"))
      << message()->text().toStdString();
  EXPECT_TRUE(window->findChild<QAction*>("mnuprintto")->isEnabled());
}
