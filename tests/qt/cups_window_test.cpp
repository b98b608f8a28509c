// The real window printing through a real cupsd (tests/qt/with_cups.sh):
// what the print service answers is what the user is told.
#include "print_pdf.h"
#include "support/zbar_decode.h"
#include "window_fixture.h"

#include "dialog_words.h"
#include "qt/label_dialog.h"
#include "support/bar_runs.h"
#include "support/pdf_streams.h"
#include "support/qpdf_check.h"
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(20000);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

int jobs(const QString& queue) {
  return int(run("lpstat", {"-W", "all", "-o", queue}).split('\n', Qt::SkipEmptyParts).size());
}

const QString queue = "quendle-e2e";

class CupsWindowTest : public WindowTest {
protected:
  // Stampa and Stampa su… print a drawn symbol.
  void SetUp() override {
    WindowTest::SetUp();
    QTest::mouseClick(Command1, Qt::LeftButton);
  }
  // Stampa su… asks the print service first, then opens the dialog.
  QPrintDialog* open_print_dialog() {
    window->findChild<QAction*>("mnuprintto")->trigger();
    QPrintDialog* dialog = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] { return (dialog = window->findChild<QPrintDialog*>("print_dialog")) != nullptr; },
        20000);
    return opened ? dialog : nullptr;
  }
  // Stampa, then the answer; the controls come back at once.
  void print() {
    mnuprint->trigger();
    EXPECT_TRUE(Text1->isVisible() && Command1->isVisible());
    ASSERT_TRUE(print_answered());
    EXPECT_TRUE(mnuprint->isEnabled());
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
  }
  QString message_text() const { return message() ? message()->text() : QString(); }
};

} // namespace

TEST_F(CupsWindowTest, AcceptedJobSaysNothing) {
  const int before = jobs(queue);
  print();
  EXPECT_FALSE(message()) << message_text().toStdString();
  EXPECT_EQ(jobs(queue), before + 1);
}

TEST_F(CupsWindowTest, RefusingQueueSaysSoAndPrintsNothing) {
  run("cupsreject", {queue});
  const int before = jobs(queue);
  print();
  run("cupsaccept", {queue});
  ASSERT_TRUE(message());
  EXPECT_TRUE(message_text().contains(u"\u00ABquendle-e2e\u00BB non accetta lavori"))
      << message_text().toStdString();
  EXPECT_EQ(jobs(queue), before);
}

TEST_F(CupsWindowTest, DisabledQueueHoldsTheJobWithoutAMessage) {
  run("cupsdisable", {queue});
  print();
  EXPECT_FALSE(message()) << message_text().toStdString();
  EXPECT_FALSE(run("lpstat", {"-o", queue}).isEmpty()); // waiting in the queue
  run("cancel", {"-a", queue});
  run("cupsenable", {queue});
}

TEST_F(CupsWindowTest, NoDefaultPrinterIsNotAServiceFault) {
  // Only the second queue left, and no default.
  run("lpadmin", {"-x", queue});
  print();
  run("lpadmin", {"-p", queue, "-E", "-v", "cups-pdf:/" + qEnvironmentVariable("E2E_PDF_INSTANCE"),
                  "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"});
  run("lpadmin", {"-d", queue});
  ASSERT_TRUE(message());
  EXPECT_TRUE(message_text().contains("Nessuna stampante predefinita"))
      << message_text().toStdString();
}

TEST_F(CupsWindowTest, ServerThatNeverAnswersGetsAMessageInTimeAndTheWindowLives) {
  const QByteArray server = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", qgetenv("QUENDLE_SILENT_SERVER"));
  // The event loop keeps turning all along: a timer ticks every 50 ms.
  QElapsedTimer clock, since_tick;
  qint64 longest_gap = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout,
                   [&] { longest_gap = std::max(longest_gap, since_tick.restart()); });
  since_tick.start();
  ticker.start(50);
  clock.start();
  mnuprint->trigger();
  EXPECT_TRUE(window->printing());
  EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
  EXPECT_FALSE(mnuprint->isEnabled()); // one job at a time
  const bool answered = print_answered();
  const qint64 waited = clock.elapsed();
  qputenv("CUPS_SERVER", server);
  ASSERT_TRUE(answered);
  std::printf("never-answering server: message after %lld ms, longest event-loop gap %lld ms\n",
              static_cast<long long>(waited), static_cast<long long>(longest_gap));
  EXPECT_LE(waited, (print_job::answer_seconds + 2) * 1000);
  EXPECT_LT(longest_gap, 500);
  ASSERT_TRUE(message());
  EXPECT_TRUE(message_text().contains("non ha risposto entro 15 secondi"))
      << message_text().toStdString();
  EXPECT_TRUE(Text1->isVisible() && Command1->isVisible() && mnuprint->isEnabled());
}

// The dialog's printer and copies reach the job, on the same path.
TEST_F(CupsWindowTest, PrintDialogsPrinterAndCopiesReachTheJob) {
  auto asked = std::make_shared<asked_jobs>();
  window->set_print_submitter([asked](const page_content& page, const print_target& t) {
    {
      const std::lock_guard<std::mutex> lock(asked->m);
      asked->targets.push_back(t);
    }
    return print_job::submit(page, t);
  });
  const int before = jobs("quendle-other");
  auto* dialog = open_print_dialog();
  ASSERT_TRUE(dialog);
  auto* printers = dialog->findChild<QComboBox*>("printers");
  auto* copies = dialog->findChild<QSpinBox*>("copies");
  ASSERT_TRUE(printers && copies);
  const int other = printers->findText("quendle-other");
  ASSERT_GE(other, 0);
  printers->setCurrentIndex(other);
  copies->setValue(3);
  dialog->accept();
  ASSERT_TRUE(print_answered());
  EXPECT_FALSE(message()) << message_text().toStdString();
  ASSERT_EQ(asked->targets.size(), 1u);
  EXPECT_EQ(asked->targets[0].printer, "quendle-other");
  EXPECT_EQ(asked->targets[0].copies, 3);
  EXPECT_EQ(jobs("quendle-other"), before + 1);
}

TEST_F(CupsWindowTest, CancelledPrintDialogPrintsNothing) {
  auto asked = std::make_shared<asked_jobs>();
  window->set_print_submitter(pdf_submitter("/dev/null", 300, asked));
  auto* dialog = open_print_dialog();
  ASSERT_TRUE(dialog);
  dialog->reject();
  QTest::qWait(200);
  EXPECT_FALSE(window->printing());
  EXPECT_TRUE(asked->targets.empty());
  EXPECT_FALSE(message());
  EXPECT_TRUE(Text1->isVisible() && Command1->isVisible());
}

// The dialog's "print to file" writes the page as a PDF at true size (no
// printer's dots to snap to), whole or not at all.
TEST_F(CupsWindowTest, PrintDialogsFileGetsThePage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath("chosen.pdf");
  auto* dialog = open_print_dialog();
  ASSERT_TRUE(dialog);
  auto* printers = dialog->findChild<QComboBox*>("printers");
  ASSERT_TRUE(printers);
  const int to_file = printers->count() - 1; // the last entry, after the queues
  ASSERT_TRUE(printers->itemText(to_file).contains("PDF"))
      << printers->itemText(to_file).toStdString();
  printers->setCurrentIndex(to_file);
  auto* name = dialog->findChild<QLineEdit*>("filename");
  ASSERT_TRUE(name);
  name->setText(pdf);
  dialog->accept();
  ASSERT_TRUE(print_answered());
  EXPECT_FALSE(message()) << message_text().toStdString();
  const QImage page = rasterise(pdf, 600);
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(zbar_decode(page.constBits(), page.width(), page.height(), page.bytesPerLine()),
            std::vector<std::string>{"CODICE A BARRE"});
}

// Stampa su… against a print service that takes the connection and never
// answers: the service is asked off the GUI thread, within the print's own
// bound, and its silence is told in place of the dialog. The window keeps
// painting and taking typed text all along.
TEST_F(CupsWindowTest, PrintDialogOnAServerThatNeverAnswersGetsAMessageAndTheWindowLives) {
  const QByteArray server = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", qgetenv("QUENDLE_SILENT_SERVER"));
  QElapsedTimer clock, since_tick;
  qint64 longest_gap = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout,
                   [&] { longest_gap = std::max(longest_gap, since_tick.restart()); });
  since_tick.start();
  ticker.start(50);
  // Typed while the service is being asked.
  QTimer::singleShot(1000, Text1, [this] {
    Text1->setFocus();
    QTest::keyClicks(Text1, " 42");
  });
  clock.start();
  window->findChild<QAction*>("mnuprintto")->trigger();
  EXPECT_TRUE(window->printing());
  EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
  EXPECT_FALSE(mnuprint->isEnabled());
  const bool answered = print_answered();
  const qint64 waited = clock.elapsed();
  qputenv("CUPS_SERVER", server);
  ASSERT_TRUE(answered);
  std::printf("Stampa su..., never-answering server: message after %lld ms, longest event-loop "
              "gap %lld ms\n",
              static_cast<long long>(waited), static_cast<long long>(longest_gap));
  EXPECT_LE(waited, (print_job::answer_seconds + 2) * 1000);
  EXPECT_LT(longest_gap, 500);
  EXPECT_EQ(Text1->text(), "Codice a barre 42");
  EXPECT_FALSE(window->findChild<QPrintDialog*>("print_dialog"));
  ASSERT_TRUE(message());
  EXPECT_TRUE(message_text().contains("non ha risposto entro 15 secondi"))
      << message_text().toStdString();
  EXPECT_TRUE(mnuprint->isEnabled() && window->findChild<QAction*>("mnuprintto")->isEnabled());
  EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

// A queue that does not take this user's jobs: the reason in Italian, the
// service's own words only as a detail.
TEST_F(CupsWindowTest, RefusalsReasonIsToldInItalian) {
  run("lpadmin", {"-p", queue, "-u", "deny:" + qEnvironmentVariable("USER", "root")});
  const int before = jobs(queue);
  print();
  run("lpadmin", {"-p", queue, "-u", "allow:all"});
  ASSERT_TRUE(message());
  const QString said = message_text();
  EXPECT_TRUE(said.contains("\u00ABquendle-e2e\u00BB ha rifiutato il lavoro"))
      << said.toStdString();
  EXPECT_TRUE(said.contains("Motivo: la stampante non accetta lavori da questo utente."))
      << said.toStdString();
  const int detail = said.indexOf("(Dal servizio di stampa: ");
  EXPECT_GT(detail, said.indexOf("Motivo: ")) << said.toStdString();
  EXPECT_EQ(jobs(queue), before);
}

// PRINTER names the default for this user: a printer of that name that is
// not there is named, though the service has a default queue.
TEST_F(CupsWindowTest, APrinterVariableNamingNoPrinterIsNamed) {
  qputenv("PRINTER", "NOPE");
  print();
  qunsetenv("PRINTER");
  ASSERT_TRUE(message());
  const QString said = message_text();
  EXPECT_TRUE(said.contains("nessuna stampante di nome \u00ABNOPE\u00BB")) << said.toStdString();
  EXPECT_TRUE(said.contains("PRINTER")) << said.toStdString();
  EXPECT_FALSE(said.contains("Nessuna stampante predefinita")) << said.toStdString();
}

namespace {

// The PDF cups-pdf wrote for the last job, once the queue is empty: the
// newest in its folder, newer than `since`.
QString printed_since(const QDateTime& since, const QString& on = queue) {
  const QDir out(qEnvironmentVariable("PDF_OUT"));
  QString found;
  (void)QTest::qWaitFor(
      [&] {
        if (!run("lpstat", {"-o", on}).isEmpty())
          return false;
        const QFileInfoList pdfs = out.entryInfoList({"*.pdf"}, QDir::Files, QDir::Time);
        if (pdfs.isEmpty() || pdfs.first().lastModified() < since)
          return false;
        found = pdfs.first().absoluteFilePath();
        return true;
      },
      60000);
  return found;
}

} // namespace

// Qt's print dialog speaks Italian, as the window does.
TEST_F(CupsWindowTest, PrintDialogSpeaksItalian) {
  window->findChild<QAction*>("mnuprintto")->trigger();
  QPrintDialog* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (dialog = window->findChild<QPrintDialog*>("print_dialog")) != nullptr; }));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  const QStringList words = dialog_words(dialog);
  for (const char* italian : {"Stampa", "Annulla", "Propriet\u00E0", "Nome:", "Posizione:"})
    EXPECT_TRUE(words.contains(QString::fromUtf8(italian)))
        << italian << " not in: " << words.join('|').toStdString();
  for (const char* english : {"Print", "Cancel", "Properties", "Name:", "Location:", "Options >>"})
    EXPECT_FALSE(words.contains(english)) << english;
  dialog->reject();
}

// Through the queue as the user prints: the page cups-pdf makes, on the
// queue's own dots at 300 and then 600 dpi, has every bar and space of its
// width for the ratio and the reduction chosen in Opzioni.
TEST_F(CupsWindowTest, QueuesPagesAreWholeDotsForTheRatioAndTheReduction) {
  const struct { int ratio, reduction; } settings[] = {{20, 0}, {25, 5}, {30, 10}, {25, 7}};
  std::puts("queue dpi, ratio, reduction (mm): narrow, wide, bar, space widths seen (dots)");
  for (int dpi : {300, 600}) {
    run("lpadmin", {"-p", queue, "-o", QString("Resolution=%1dpi").arg(dpi)});
    for (const auto& s : settings) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi, " + std::to_string(s.ratio) + " tenths, " +
                   std::to_string(s.reduction) + " hundredths of a mm");
      window->findChild<QAction*>("mnuratio" + QString::number(s.ratio))->trigger();
      window->findChild<QAction*>("mnureduce" + QString::number(s.reduction))->trigger();
      Text1->setText("Quendle 42");
      QTest::mouseClick(Command1, Qt::LeftButton);
      const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
      QTest::qWait(1100); // file times in whole seconds
      print();
      EXPECT_FALSE(message()) << message_text().toStdString();
      const QString pdf = printed_since(since);
      ASSERT_FALSE(pdf.isEmpty()) << "no page from the queue";
      const QString stem = pdf + ".dots";
      const QString w = QString::number((2 * 720 + 5535) * dpi / 1440);
      const QString h = QString::number((2 * 720 + 1620) * dpi / 1440);
      QProcess::execute("pdftoppm",
                        {"-r", QString::number(dpi), "-aa", "no", "-aaVector", "no", "-gray",
                         "-png", "-singlefile", "-x", "0", "-y", "0", "-W", w, "-H", h, pdf, stem});
      const QImage page = QImage(stem + ".png").convertToFormat(QImage::Format_Grayscale8);
      QFile::remove(pdf);
      ASSERT_FALSE(page.isNull());
      const int n = int(std::lround(20.0 * dpi / 1440));
      const int wide = int(std::lround(s.ratio * n / 10.0));
      const int k =
          s.reduction ? std::clamp(int(std::lround(s.reduction * dpi / 2540.0)), 1, n - 1) : 0;
      // Every row through the bars, not only one.
      std::set<int> bars, spaces;
      for (int y = (720 + 50) * dpi / 1440 + 2; y < (720 + 550) * dpi / 1440 - 2; ++y) {
        const bar_runs runs = measure_row(page.constScanLine(y), page.width());
        ASSERT_EQ(runs.widths.size(), 12u * 10 - 1) << "row " << y;
        ASSERT_TRUE(elements_fit(runs.widths, n, wide, k)) << "row " << y;
        for (std::size_t i = 0; i < runs.widths.size(); ++i)
          (i % 2 ? spaces : bars).insert(runs.widths[i]);
      }
      const auto list = [](const std::set<int>& v) {
        std::string out;
        for (int x : v) {
          if (!out.empty())
            out += '/';
          out += std::to_string(x);
        }
        return out;
      };
      std::printf("%d dpi, %.1f, %.2f: n %d, wide %d, bars %s, spaces %s\n", dpi, s.ratio / 10.0,
                  s.reduction / 100.0, n, wide, list(bars).c_str(), list(spaces).c_str());
      EXPECT_EQ(zbar_decode(page.constBits(), page.width(), page.height(), page.bytesPerLine()),
                std::vector<std::string>{"QUENDLE 42"});
    }
  }
  // The next tests get the window's own geometry back.
  window->findChild<QAction*>("mnuratio20")->trigger();
  window->findChild<QAction*>("mnureduce0")->trigger();
  run("lpadmin", {"-p", queue, "-o", "Resolution=300dpi"});
}

// Stampa on the queue's own paper: Letter's from a Letter queue, with the
// symbol where it stands on A4 and nothing said; A4 on a queue that says
// nothing of its paper, and the user told so.
TEST_F(CupsWindowTest, EachQueueItsOwnPaperAndA4UnaskedIsTold) {
  const QString pdf_queue = "cups-pdf:/" + qEnvironmentVariable("E2E_PDF_INSTANCE");
  run("lpadmin", {"-p", "letter", "-E", "-v", pdf_queue, "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd",
                  "-o", "PageSize=Letter"});
  run("lpadmin", {"-d", "letter"});
  const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
  QTest::qWait(1100); // file times in whole seconds
  print();
  EXPECT_FALSE(message()) << message_text().toStdString();
  const QString pdf = printed_since(since, "letter");
  ASSERT_FALSE(pdf.isEmpty()) << "no page from the Letter queue";
  EXPECT_TRUE(run("pdfinfo", {pdf}).contains(QRegularExpression("Page size: +612 x 792 pts")))
      << run("pdfinfo", {pdf}).toStdString();
  const QImage page = rasterise(pdf, 300);
  QFile::remove(pdf);
  EXPECT_EQ(zbar_decode(page.constBits(), page.width(), page.height(), page.bytesPerLine()),
            std::vector<std::string>{"CODICE A BARRE"});

  // A queue without a driver says nothing of its paper.
  run("lpadmin", {"-p", "grezza", "-E", "-v", "file:///dev/null", "-m", "raw"});
  run("lpadmin", {"-d", "grezza"});
  const int before = jobs("grezza");
  print();
  const int after = jobs("grezza");
  run("lpadmin", {"-d", queue});
  run("lpadmin", {"-x", "grezza"});
  run("lpadmin", {"-x", "letter"});
  EXPECT_EQ(after, before + 1);
  ASSERT_TRUE(message());
  EXPECT_EQ(message()->icon(), QMessageBox::Information);
  EXPECT_TRUE(message_text().contains(u"\u00ABgrezza\u00BB non dice quale carta contiene"))
      << message_text().toStdString();
  EXPECT_TRUE(message_text().contains("foglio A4")) << message_text().toStdString();
}

// The labels dialog through the same service: its own look-up of the
// default queue and its dots, the job on those dots, as the queue keeps it.
TEST_F(CupsWindowTest, TheLabelsDialogPrintsItsSheetsThroughTheQueue) {
  window->findChild<QAction*>("mnulabels")->trigger();
  auto* d = window->findChild<label_dialog*>();
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitFor([d] { return d->printer() == "quendle-e2e"; }, 20000));
  auto* sheet = d->findChild<QComboBox*>("sheet");
  sheet->setCurrentIndex(sheet->findData(QString("L7160")));
  d->findChild<QRadioButton*>("from_series")->click();
  d->findChild<QLineEdit*>("series")->setText("Q-{01}");
  d->findChild<QLineEdit*>("count")->setText("22");
  const int before = jobs(queue);
  d->findChild<QPushButton*>("print")->click();
  ASSERT_TRUE(QTest::qWaitFor([d] { return !d->busy(); }, 30000));
  EXPECT_FALSE(d->findChild<QMessageBox*>("message"));
  EXPECT_EQ(jobs(queue), before + 1);
  EXPECT_TRUE(d->findChild<QLabel*>("status")->text().contains("22 etichette su 2 pagine"));
  // The document the queue took: two A4 pages on its 300-dpi dots.
  const QDir spool(QFileInfo(qEnvironmentVariable("CUPS_SERVER")).dir().filePath("spool"));
  const QFileInfoList sent = spool.entryInfoList({"d*-001"}, QDir::Files, QDir::Time);
  ASSERT_FALSE(sent.isEmpty());
  QFile f(sent.front().filePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::string pdf = f.readAll().toStdString();
  EXPECT_EQ(qpdf_problems(pdf), "");
  EXPECT_NE(pdf.find("/Type /Pages /Count 2"), std::string::npos);
  EXPECT_NE(pdf_streams(pdf).find("0.24 0 0 -0.24 0 841.9 cm"), std::string::npos);
  d->reject();
}

TEST_F(CupsWindowTest, TheLabelsDialogKeepsAnsweringAServiceThatDoesNot) {
  const QByteArray server = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", qgetenv("QUENDLE_SILENT_SERVER"));
  QElapsedTimer clock, since_tick;
  qint64 longest_gap = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout,
                   [&] { longest_gap = std::max(longest_gap, since_tick.restart()); });
  since_tick.start();
  ticker.start(50);
  clock.start();
  window->findChild<QAction*>("mnulabels")->trigger();
  auto* d = window->findChild<label_dialog*>();
  ASSERT_TRUE(d);
  // Printing while the look-up still waits: its own bounded wait.
  d->findChild<QPushButton*>("print")->click();
  const bool answered =
      QTest::qWaitFor([d] { return d->findChild<QMessageBox*>("message") != nullptr; },
                      (print_job::answer_seconds + 5) * 1000);
  const qint64 waited = clock.elapsed();
  qputenv("CUPS_SERVER", server);
  ASSERT_TRUE(answered);
  std::printf("labels dialog, never-answering server: message after %lld ms, longest "
              "event-loop gap %lld ms\n",
              static_cast<long long>(waited), static_cast<long long>(longest_gap));
  EXPECT_LE(waited, (print_job::answer_seconds + 2) * 1000);
  EXPECT_LT(longest_gap, 500);
  EXPECT_TRUE(
      d->findChild<QMessageBox*>("message")->text().contains("non ha risposto entro 15 secondi"));
  d->findChild<QMessageBox*>("message")->close();
  ASSERT_TRUE(QTest::qWaitFor([d] { return !d->busy(); }, 20000));
  d->reject();
}
