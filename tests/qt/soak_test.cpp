// A thousand create and print cycles in the real window: memory stays flat
// and every cycle leaves the controls visible.
#include "printpdf.h"
#include "windowfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <malloc.h>

namespace {

// Bytes the heap has handed out and not taken back.
std::size_t heapinuse() { return mallinfo2().uordblks; }

std::size_t residentkb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  std::size_t kb = 0;
  while (status >> key)
    if (key == "VmRSS:") {
      status >> kb;
      break;
    }
  return kb;
}

} // namespace

TEST_F(WindowTest, ThousandCreateAndPrintCyclesKeepMemoryFlat) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath("soak.pdf");
  window->setprinterfactory([&] { return pdfprinter(pdf); });
  const QString texts[] = {"Codice a barre", "A", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "A#1"};

  std::size_t heapafterwarmup = 0, rssafterwarmup = 0;
  constexpr int warmup = 100, cycles = 1000;
  for (int i = 0; i < cycles; ++i) {
    Text1->setText(texts[i % 4]);
    QTest::mouseClick(Command1, Qt::LeftButton);
    if (QMessageBox* box = message())
      box->close();
    mnuprint->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Text1->isVisible() && Command1->isVisible()) << "cycle " << i;
    ASSERT_FALSE(message()) << "cycle " << i;
    if (i + 1 == warmup) {
      heapafterwarmup = heapinuse();
      rssafterwarmup = residentkb();
    }
  }
  const long heapgrowth = long(heapinuse()) - long(heapafterwarmup);
  const long rssgrowth = long(residentkb()) - long(rssafterwarmup);
  std::printf("after %d cycles: heap in use %+ld bytes, resident %+ld kB since cycle %d\n", cycles,
              heapgrowth, rssgrowth, warmup);
  // Measured here: some 20 to 30 kB, from Qt's own caches behind the
  // message box, and growing ever slower (45 kB after 10,000 cycles). A leak
  // of one print job or one drawing a cycle would be megabytes.
  EXPECT_LT(heapgrowth, 256 * 1024);
  EXPECT_LT(rssgrowth, 2048);
  EXPECT_TRUE(QFile::exists(pdf));
}
