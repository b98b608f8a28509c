// Run with CUPS_SERVER pointing at nothing: the system has no printer.
#include "window_fixture.h"

#include <QElapsedTimer>

TEST_F(WindowTest, NoPrinterShowsAMessageAndNothingHangs) {
  QTest::mouseClick(Command1, Qt::LeftButton);
  mnuprint->trigger();
  ASSERT_TRUE(message());
  EXPECT_TRUE(message()->text().contains("Nessuna stampante predefinita"));
  EXPECT_TRUE(Text1->isVisible() && Command1->isVisible());
  EXPECT_EQ(Text1->text(), "Codice a barre");
  EXPECT_FALSE(Picture1->kept().empty());
}

TEST(NoPrinterRun, PointsAtAPrintServerThatIsNotThere) {
  EXPECT_EQ(qEnvironmentVariable("CUPS_SERVER"), "/nonexistent.sock");
}
