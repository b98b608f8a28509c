// A thousand create and print cycles in the real window: memory stays flat
// and every cycle leaves the controls visible.
#include "print_pdf.h"
#include "window_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <malloc.h>

namespace {

// Bytes the heap has handed out and not taken back.
std::size_t heap_in_use() { return mallinfo2().uordblks; }

std::size_t resident_kb() {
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
  window->set_print_submitter(pdf_submitter(pdf, 600));
  const QString texts[] = {"Codice a barre", "A", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "A#1"};

  std::size_t heap_after_warmup = 0, rss_after_warmup = 0;
  constexpr int warmup = 100, cycles = 1000;
  for (int i = 0; i < cycles; ++i) {
    Text1->setText(texts[i % 4]);
    QTest::mouseClick(Command1, Qt::LeftButton);
    if (QMessageBox* box = message())
      box->close();
    mnuprint->trigger();
    ASSERT_TRUE(print_answered()) << "cycle " << i;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Text1->isVisible() && Command1->isVisible()) << "cycle " << i;
    ASSERT_FALSE(message()) << "cycle " << i;
    if (i + 1 == warmup) {
      heap_after_warmup = heap_in_use();
      rss_after_warmup = resident_kb();
    }
  }
  const long heap_growth = long(heap_in_use()) - long(heap_after_warmup);
  const long rss_growth = long(resident_kb()) - long(rss_after_warmup);
  std::printf("after %d cycles: heap in use %+ld bytes, resident %+ld kB since cycle %d\n", cycles,
              heap_growth, rss_growth, warmup);
  // Measured here: some 20 to 30 kB, from Qt's own caches behind the
  // message box, and growing ever slower (45 kB after 10,000 cycles). A leak
  // of one print job or one drawing a cycle would be megabytes.
  EXPECT_LT(heap_growth, 256 * 1024);
  EXPECT_LT(rss_growth, 2048);
  EXPECT_TRUE(QFile::exists(pdf));
}
