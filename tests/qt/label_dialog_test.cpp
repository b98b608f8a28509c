#include "qt/label_dialog.h"
#include "qt/label_preview.h"
#include "qt/system_locale.h"
#include "support/pdf_streams.h"
#include "support/qpdf_check.h"
#include "support/zbar_decode.h"
#include "window_fixture.h"

#include "messages/label_messages.h"
#include "messages/texts.h"
#include "model/builtin_templates.h"
#include "model/layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <mutex>
#include <regex>

namespace {

// What the print service was handed, as the queue "test-q" at `dpi` would
// take it.
struct fake_queue {
  std::mutex m;
  int dpi = 300;
  printer_media media; // its paper, as the service says it; none: unsaid
  std::vector<print_target> targets;
  std::vector<std::string> documents;
  print_result::status answer = print_result::status::printed;
};

label_dialog::submitter submitter_for(std::shared_ptr<fake_queue> q) {
  return [q](const print_job::media_document_maker& make, const print_target& target) {
    print_result r;
    std::string pdf;
    const std::string printer = target.file.empty() ? "test-q" : "";
    const int dpi = target.file.empty() ? q->dpi : 0;
    make(printer, dpi, dpi, target.file.empty() ? q->media : printer_media{},
         [&pdf](std::string_view bytes) { pdf += bytes; });
    const std::lock_guard<std::mutex> lock(q->m);
    q->targets.push_back(target);
    q->documents.push_back(pdf);
    r.what = q->answer;
    r.printer = printer;
    r.dpi_x = r.dpi_y = dpi;
    return r;
  };
}

label_dialog::finder finder_for(std::shared_ptr<fake_queue> q) {
  return [q](const std::string&) {
    print_result r;
    r.printer = "test-q";
    r.dpi_x = r.dpi_y = q->dpi;
    r.media = q->media;
    return r;
  };
}

// Takes the last page tree in the file and reads the number after the 20 characters of the search
// text; stoi stops at the first character that is no digit. Without a page tree the answer is -1.
int page_count(const std::string& pdf) {
  const std::size_t at = pdf.rfind("/Type /Pages /Count ");
  return at == std::string::npos ? -1 : std::stoi(pdf.substr(at + 20));
}

// A file that cannot be opened reads as empty, for which page_count gives -1.
std::string read_all(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll().toStdString();
}

// A grey image thresholded: true where dark.
struct ink {
  int width = 0, height = 0;
  std::vector<unsigned char> grey;
  explicit ink(const QImage& image) {
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    width = g.width();
    height = g.height();
    grey.resize(std::size_t(width) * height);
    // Copied row by row because QImage pads its scan lines to four bytes, while grey is packed and
    // indexed as y * width + x.
    for (int y = 0; y < height; ++y)
      std::memcpy(grey.data() + std::size_t(y) * width, g.constScanLine(y), std::size_t(width));
  }
  bool dark(int x, int y) const { return grey[std::size_t(y) * width + x] < 128; }
  // Within a rectangle: the dark pixels' bounding box and count, and what
  // zbar reads there (with white around it).
  struct seen {
    // The bounds start inside out, so the first dark pixel sets all four; while count is 0 they
    // mean nothing.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    long count = 0;
    std::vector<std::string> read;
  };
  // The rectangle must lie inside the image, as pixels are indexed without a range check.
  seen in(const QRect& r) const {
    seen s;
    // Forty white pixels go on each side, the quiet zone a reader needs around a barcode: the
    // pixel at r.left lands in column 40 of the crop.
    const int w = r.width() + 80, h = r.height() + 80;
    std::vector<unsigned char> crop(std::size_t(w) * h, 0xFF);
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const unsigned char v = grey[std::size_t(y) * width + x];
        crop[std::size_t(y - r.top() + 40) * w + (x - r.left() + 40)] = v < 128 ? 0 : 0xFF;
        if (v < 128) {
          s.left = std::min(s.left, x);
          s.right = std::max(s.right, x);
          s.top = std::min(s.top, y);
          s.bottom = std::max(s.bottom, y);
          ++s.count;
        }
      }
    // A blank label is not decoded, so its list of readings stays empty.
    if (s.count)
      s.read = zbar_decode(crop.data(), w, h, w);
    return s;
  }
};

class LabelDialogTest : public WindowTest {
protected:
  void SetUp() override {
    QSettings kept(QSettings::NativeFormat, QSettings::UserScope, "Quendle", "quendle");
    // Removing a group drops all the keys under it, so neither a form nor a calibration kept by an
    // earlier test reaches this one. sync() writes that out before the window is made.
    kept.remove("labels");
    kept.remove("calibration");
    kept.sync();
    queue = std::make_shared<fake_queue>();
    WindowTest::SetUp();
    window->set_label_services(submitter_for(queue), finder_for(queue));
  }

  // Opens the dialog from the window's keys, as a keyboard user does.
  label_dialog* open_dialog() {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    auto* d = window->findChild<label_dialog*>();
    if (!d)
      return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
    d->activateWindow();
    // Qt matches mnemonics only in the active window, so press() depends on this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    // The printer's dots, asked in the background.
    EXPECT_TRUE(QTest::qWaitFor([d] { return d->printer() == "test-q"; }, 10000));
    return d;
  }

  template <class W> W* child(label_dialog* d, const char* name) {
    W* w = d->findChild<W*>(name);
    EXPECT_TRUE(w) << name;
    return w;
  }

  // The form: a sheet by its name, a series of count from label start.
  void series(label_dialog* d, const char* sheet, const char* pattern, int count, int start) {
    QComboBox* s = child<QComboBox>(d, "sheet");
    // The sheet is found by the name stored as item data, not by the text the list shows.
    s->setCurrentIndex(s->findData(QString(sheet)));
    child<QRadioButton>(d, "from_series")->click();
    child<QLineEdit>(d, "series")->setText(pattern);
    child<QLineEdit>(d, "count")->setText(QString::number(count));
    child<QLineEdit>(d, "start")->setText(QString::number(start));
  }

  // Runs the event loop while it waits, so the end of background work can be delivered; false
  // after 30 seconds.
  bool idle(label_dialog* d) {
    return QTest::qWaitFor([d] { return !d->busy(); }, 30000);
  }

  // Alt and a button's letter, as a keyboard user presses it; then the
  // wait for what it started. A mnemonic clicks its button a moment later.
  bool press(label_dialog* d, Qt::Key key, const char* name) {
    auto* b = d->findChild<QPushButton*>(name);
    if (!b)
      return false;
    bool clicked = false;
    // Connected before the key is sent, so the click cannot be missed.
    const QMetaObject::Connection c =
        QObject::connect(b, &QAbstractButton::clicked, [&clicked] { clicked = true; });
    QTest::keyClick(d, key, Qt::AltModifier);
    // The click has to be seen first: until it comes the dialog is not busy yet, and idle() would
    // return at once.
    const bool ok = QTest::qWaitFor([&clicked] { return clicked; }, 5000);
    // The lambda refers to the local flag, so the connection must not outlive this call.
    QObject::disconnect(c);
    return ok && idle(d);
  }

  // Shared with the window's two callables, and made afresh for each test.
  std::shared_ptr<fake_queue> queue;
};

} // namespace

TEST_F(LabelDialogTest, OpensFromFileEtichetteAndEveryLetterOnce) {
  QAction* item = window->findChild<QAction*>("mnulabels");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), QString::fromUtf16(u"Eti&chette\u2026"));
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), "Etichette");
  // Every label and button has its underlined letter, each once.
  QList<QKeySequence> seen;
  QStringList words;
  // A label counts only if it has a buddy, the widget its letter moves the focus to.
  for (QWidget* w : d->findChildren<QWidget*>()) {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
      text = l->text();
    if (!text.contains('&'))
      continue;
    // Yields Alt and the capital letter, so "&s" and "&S" count as the same key.
    const QKeySequence letter = QKeySequence::mnemonic(text);
    EXPECT_FALSE(seen.contains(letter)) << text.toStdString();
    seen << letter;
    words << QString(text).remove('&');
  }
  // Only texts with a mnemonic were gathered, so finding a word here also proves that it has a
  // letter.
  for (const char* w : {"Stampa", "Stampa su\u2026", "Esporta PDF\u2026", "Pagina di prova",
                        "Foglio:", "Parti dall'etichetta:", "Barra stretta X (mm):",
                        "Testo sotto il codice", "Cifra di controllo (modulo 43)"})
    EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w;
  // One at a time: Ctrl+L again brings the same dialog forward.
  QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(window->findChildren<label_dialog*>().size(), 1);
  d->reject();
}

// A sheet of his own that stops reading as he types: the preview paints no
// sheet, the last good one included, and says so in its place.
TEST_F(LabelDialogTest, ASheetThatDoesNotReadLeavesNoPreview) {
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  series(d, "L7160", "A{1}", 3, 1);
  QComboBox* sheet = child<QComboBox>(d, "sheet");
  sheet->setCurrentIndex(sheet->findData(QString()));
  auto* preview = child<label_preview>(d, "preview");
  QLineEdit* custom = child<QLineEdit>(d, "custom");
  custom->setText("A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1");
  ASSERT_TRUE(preview->has_sheet());
  ASSERT_TRUE(preview->page());
  const auto paper = [preview] {
    const QImage shown = preview->grab().toImage();
    int white = 0;
    for (int y = 0; y < shown.height(); y += 4)
      for (int x = 0; x < shown.width(); x += 4)
        white += shown.pixel(x, y) == qRgb(255, 255, 255);
    return white;
  };
  EXPECT_GT(paper(), 100);
  custom->setText("A4:3x7:163.5x38.1+7.21+15.15:66.04x38.1");
  EXPECT_FALSE(child<QPushButton>(d, "print")->isEnabled());
  EXPECT_FALSE(preview->has_sheet());
  EXPECT_FALSE(preview->page());
  EXPECT_EQ(paper(), 0);
  EXPECT_EQ(preview->accessibleDescription(), QString::fromUtf16(texts::labels_no_sheet));
  custom->setText("A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1");
  EXPECT_TRUE(preview->has_sheet());
  EXPECT_TRUE(preview->accessibleDescription().isEmpty());
  d->reject();
}

// At 150 % (a 1600-pixel screen's usual scale) the dialog is narrower than
// the screen, and opens within the one it is on (window_tests_on_1600_at_150
// runs this on such a screen); the status's lines, however many, scroll in
// a height of their own and leave the preview its size.
TEST_F(LabelDialogTest, TheDialogFitsItsScreenAndThePreviewKeepsItsSize) {
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  const QSize least = d->minimumSizeHint();
  EXPECT_LE(least.width() * 1.5, 1600 * 0.95) << least.width();
  EXPECT_LE(least.height() * 1.5, 1200 * 0.95) << least.height();
  const QSize room = d->screen()->availableGeometry().size();
  EXPECT_LE(d->width(), std::max(least.width(), room.width()));
  EXPECT_LE(d->height(), std::max(least.height(), room.height()));

  auto* preview = child<label_preview>(d, "preview");
  QLabel* status = child<QLabel>(d, "status");
  QApplication::processEvents();
  const QSize before = preview->size();
  // A list of 30 lines, each too wide: a line for each named blank.
  QTemporaryDir dir;
  const QString list = dir.filePath("lunghi.txt");
  {
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 30; ++i)
      f.write(QByteArray("ABCDEFGHIJKLMNOPQRSTU") + QByteArray::number(i) + "\n");
  }
  d->set_list_chooser([&](QWidget*) { return list; });
  child<QPushButton>(d, "browse")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains("restano vuote"); }))
      << status->text().toStdString();
  QApplication::processEvents();
  EXPECT_EQ(preview->size(), before);
  d->reject();
}

// The preview paints what the PDF holds: the exported file and the
// preview, page by page, read alike label by label.
TEST_F(LabelDialogTest, ThePreviewPaintsThePagesThePdfHolds) {
  QTemporaryDir dir;
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  // The sheet has 21 labels. Starting at the third, 19 fit on page 1 and the other 6 go to page 2.
  series(d, "L7160", "ART-{0001}", 25, 3);
  child<QCheckBox>(d, "caption")->setChecked(true);
  const QString path = dir.filePath("labels.pdf");
  d->set_export_chooser([&](QWidget*) { return path; });
  // "Esporta PDF…" from the keyboard alone.
  ASSERT_TRUE(press(d, Qt::Key_P, "export"));
  const std::string pdf = read_all(path);
  ASSERT_EQ(qpdf_problems(pdf), "");
  ASSERT_EQ(page_count(pdf), 2);
  EXPECT_EQ(child<QLabel>(d, "page_line")->text(), "Pagina 1 di 2");

  // Saves a picture of the dialog only when the variable is set; no check depends on it.
  if (const QByteArray shot = qgetenv("QUENDLE_SCREENSHOT"); !shot.isEmpty())
    d->grab().save(QString::fromLocal8Bit(shot));

  const label_template t = *find_template("L7160");
  const std::vector<layout::box> boxes = label_boxes(t);
  constexpr int dpi = 300;
  const double s = dpi / 1440.0;
  auto* preview = child<label_preview>(d, "preview");
  int labels_read = 0;
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    if (page == 2)
      child<QPushButton>(d, "next")->click();
    ASSERT_EQ(child<QLabel>(d, "page_line")->text(), QString("Pagina %1 di 2").arg(page));
    // The preview at the printer's scale, beside the PDF's page.
    QImage painted(int(std::ceil(page_width_twips(t) * s)),
                   int(std::ceil(page_height_twips(t) * s)), QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
      // The inner block ends the painter before the image is read.
      QPainter p(&painted);
      preview->render_page(p, QRectF(0, 0, page_width_twips(t) * s, page_height_twips(t) * s));
    }
    const QString stem = dir.filePath(QString("page%1").arg(page));
    // With -singlefile the output is named after the stem alone, without a page number. If the
    // tool does not run, the image loads as null with width 0 and the size check stops the test.
    QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", "-f",
                                   QString::number(page), "-l", QString::number(page), path, stem});
    const ink from_pdf(QImage(stem + ".png")), from_preview(painted);
    ASSERT_EQ(from_pdf.width, from_preview.width);
    ASSERT_EQ(from_pdf.height, from_preview.height);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const layout::box& b = boxes[i];
      // Drawn in by two pixels on each side, so that rounding at the edge does not take in a
      // neighbour's ink.
      const QRect r(int(b.left * s) + 2, int(b.top * s) + 2, int(b.width * s) - 4,
                    int(b.height * s) - 4);
      const ink::seen a = from_pdf.in(r), p = from_preview.in(r);
      // Labels 1 and 2 used already; 19 then 6 of the series.
      const int text = page == 1 ? int(i) - 1 : 19 + int(i) + 1;
      // On page 1 index 2 carries number 1 and index 20 number 19; on page 2 index 0 carries 20
      // and index 5 carries 25.
      const bool filled = page == 1 ? i >= 2 : i < 6;
      ASSERT_EQ(a.count > 0, filled);
      ASSERT_EQ(p.count > 0, filled);
      if (!filled)
        continue;
      // Padded to the four digits of the pattern: 7 becomes "ART-0007".
      const std::string want = "ART-" + QString("%1").arg(text, 4, 10, QChar('0')).toStdString();
      // The list must hold exactly one reading, so a missing or a second symbol fails as well.
      EXPECT_EQ(a.read, std::vector<std::string>{want});
      EXPECT_EQ(p.read, std::vector<std::string>{want});
      EXPECT_NEAR(a.left, p.left, 1);
      EXPECT_NEAR(a.right, p.right, 1);
      EXPECT_NEAR(a.top, p.top, 1);
      EXPECT_NEAR(a.bottom, p.bottom, 1);
      // Two renderers smooth edges and letters differently, so the amount of ink may differ by a
      // tenth while the bounding box may move by one pixel only.
      EXPECT_NEAR(double(p.count), double(a.count), 0.1 * double(a.count));
      ++labels_read;
    }
  }
  // 19 and 6: makes sure the comparisons above really ran for the whole series.
  EXPECT_EQ(labels_read, 25);
  d->reject();
}

// "Stampa" from the keyboard: the pages on the printer's dots, moved back
// by that printer's kept calibration; a PDF is never moved.
TEST_F(LabelDialogTest, StampaPrintsOnTheDotsWithThePrintersCalibration) {
  QTemporaryDir dir;
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  series(d, "L7160", "LOT-{01}", 22, 1);
  EXPECT_TRUE(child<QLabel>(d, "printer_line")->text().contains("test-q, 300 dpi"));
  ASSERT_TRUE(press(d, Qt::Key_S, "print"));
  ASSERT_EQ(queue->documents.size(), 1u);
  EXPECT_EQ(queue->targets[0].printer, "");
  EXPECT_EQ(queue->targets[0].media, "A4");
  const std::string plain = queue->documents[0];
  EXPECT_EQ(qpdf_problems(plain), "");
  EXPECT_EQ(page_count(plain), 2);
  EXPECT_NE(pdf_streams(plain).find("0.24 0 0 -0.24 0 841.9 cm"), std::string::npos);

  // 1 mm right and 0.5 mm down on this printer: 12 and 6 dots at 300 dpi,
  // taken back.
  QLineEdit* right = child<QLineEdit>(d, "right");
  QLineEdit* down = child<QLineEdit>(d, "down");
  ASSERT_TRUE(right->isEnabled());
  right->setText("1");
  down->setText("0,5");
  ASSERT_TRUE(press(d, Qt::Key_S, "print"));
  ASSERT_EQ(queue->documents.size(), 2u);
  const auto first_bar = [](const std::string& pdf) {
    const std::string doc = pdf_streams(pdf);
    std::smatch m;
    EXPECT_TRUE(std::regex_search(doc, m, std::regex(R"((\d+) (\d+) (\d+) (\d+) re f)")));
    return std::pair{std::stoi(m[1]), std::stoi(m[2])};
  };
  const auto [x0, y0] = first_bar(plain);
  const auto [x1, y1] = first_bar(queue->documents[1]);
  EXPECT_EQ(x1 - x0, -12);
  EXPECT_EQ(y1 - y0, -6);
  QSettings kept(QSettings::NativeFormat, QSettings::UserScope, "Quendle", "quendle");
  EXPECT_EQ(kept.value("calibration/test-q").toString(), "1;0.5");

  // The same run as a PDF: exact millimetres, the calibration nowhere.
  const QString path = dir.filePath("same.pdf");
  d->set_export_chooser([&](QWidget*) { return path; });
  ASSERT_TRUE(press(d, Qt::Key_P, "export"));
  const std::string exported = read_all(path);
  std::string fresh;
  write_run_pdf(*d->reading().run, label_medium::pdf(), {}, upper_by_system_locale,
                [&fresh](std::string_view b) { fresh += b; });
  EXPECT_EQ(exported, fresh);

  // "Stampa su…" to a file: a PDF too, never moved.
  d->set_printer_chooser([&](QWidget*) {
    print_target t;
    t.file = dir.filePath("to-file.pdf").toStdString();
    return std::optional(t);
  });
  ASSERT_TRUE(press(d, Qt::Key_U, "print_to"));
  ASSERT_EQ(queue->documents.size(), 3u);
  EXPECT_EQ(queue->documents[2], fresh);

  // "Pagina di prova": one page, with the same calibration.
  ASSERT_TRUE(press(d, Qt::Key_V, "test_page"));
  ASSERT_EQ(queue->documents.size(), 4u);
  std::string expected;
  write_test_page_pdf(*find_template("L7160"), label_medium::printer(300, 300), {1, 0.5},
                      [&expected](std::string_view b) { expected += b; });
  EXPECT_EQ(queue->documents[3], expected);
  d->reject();
}

TEST_F(LabelDialogTest, DetailsBlanksAndRefusalsAreShown) {
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  series(d, "L7651", "AB{1}", 3, 1);
  QLabel* quality = child<QLabel>(d, "quality");
  // At 300 dpi X is 4 dots; bars of 5 mm are under 6.35 mm, marked.
  EXPECT_TRUE(quality->text().contains("4 punti a 300 dpi")) << quality->text().toStdString();
  EXPECT_FALSE(quality->text().contains("#B00000"));
  child<QLineEdit>(d, "height")->setText("5");
  EXPECT_TRUE(quality->text().contains("#B00000")) << quality->text().toStdString();
  EXPECT_TRUE(quality->text().contains("altezza delle barre: 5 mm"));

  // Too wide for its 38.1 mm label: every one blank for that reason, said
  // once, and nothing to print.
  child<QLineEdit>(d, "series")->setText("ABCDEFGHI{1}");
  QLabel* status = child<QLabel>(d, "status");
  EXPECT_TRUE(status->text().contains("nessuna delle 3 etichette avrebbe un codice a barre: "
                                      "«ABCDEFGHI1», il codice a barre è largo"))
      << status->text().toStdString();
  EXPECT_FALSE(child<QPushButton>(d, "print")->isEnabled());

  // A list chosen with Sfoglia…: its lines as the batch reads them, a line
  // Code 39 cannot carry named by its number.
  QTemporaryDir dir;
  const QString list = dir.filePath("codici.txt");
  {
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("UNO\r\nA#B\r\nTRE\r\n");
  }
  d->set_list_chooser([&](QWidget*) { return list; });
  child<QPushButton>(d, "browse")->click();
  EXPECT_TRUE(child<QRadioButton>(d, "from_list")->isChecked());
  ASSERT_TRUE(d->reading().run);
  EXPECT_EQ(d->reading().run->texts.count, 3u);
  EXPECT_TRUE(status->text().contains("riga 2: caratteri non ammessi"))
      << status->text().toStdString();
  child<QLineEdit>(d, "list")->setText(dir.filePath("missing.txt"));
  EXPECT_TRUE(status->text().contains("missing.txt")) << status->text().toStdString();
  EXPECT_FALSE(child<QPushButton>(d, "print")->isEnabled());
  child<QRadioButton>(d, "from_series")->click();

  // A field that does not read: said, and nothing can be printed.
  child<QLineEdit>(d, "series")->setText("AB");
  EXPECT_TRUE(status->text().contains("manca il campo numerico")) << status->text().toStdString();
  EXPECT_FALSE(child<QPushButton>(d, "print")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(d, "export")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(d, "test_page")->isEnabled());
  d->reject();
}

TEST_F(LabelDialogTest, AClickOnALabelIsTheStartAndAllButItIsKept) {
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  series(d, "5160", "K-{001}", 40, 1);
  auto* preview = child<label_preview>(d, "preview");
  // The eighth label: third row, second column, from the sheet's figures.
  const label_template t = *find_template("5160");
  const layout::box b = label_boxes(t)[7];
  const QRectF target = QRectF(preview->rect()).adjusted(6, 6, -6, -6);
  const double s =
      std::min(target.width() / page_width_twips(t), target.height() / page_height_twips(t));
  const QPointF corner(target.left() + (target.width() - page_width_twips(t) * s) / 2,
                       target.top() + (target.height() - page_height_twips(t) * s) / 2);
  const QPoint at =
      (corner + QPointF(b.left + b.width / 2.0, b.top + b.height / 2.0) * s).toPoint();
  QTest::mouseClick(preview, Qt::LeftButton, {}, at);
  EXPECT_EQ(child<QLineEdit>(d, "start")->text(), "8");
  ASSERT_TRUE(d->reading().run);
  EXPECT_EQ(d->reading().run->start, 8);
  EXPECT_EQ(preview->page()->labels.front().position, 7);
  child<QLineEdit>(d, "x")->setText("0,3");
  child<QCheckBox>(d, "check")->setChecked(true);
  const label_form used = d->form();
  d->reject();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->findChild<label_dialog*>(); }));

  // All of it but the start: the next sheet is a fresh one.
  label_dialog* again = open_dialog();
  ASSERT_TRUE(again);
  EXPECT_EQ(child<QLineEdit>(again, "start")->text(), "1");
  label_form fresh = used;
  fresh.start = label_form{}.start;
  EXPECT_EQ(again->form(), fresh);
  ASSERT_TRUE(again->reading().run);
  EXPECT_EQ(again->reading().run->start, 1);
  again->reject();
}

TEST_F(LabelDialogTest, APrintServiceThatDoesNotAnswerIsSaid) {
  // Set before the dialog opens, so the one submission below gets this answer.
  queue->answer = print_result::status::service_silent;
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  series(d, "L7160", "A{1}", 2, 1);
  ASSERT_TRUE(press(d, Qt::Key_S, "print"));
  // The box belongs to the dialog, so it is looked up there and not through the fixture's
  // message().
  QMessageBox* box = d->findChild<QMessageBox*>("message");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->text().contains("15 secondi")) << box->text().toStdString();
  // The failure must leave the button usable, so the user can try again.
  EXPECT_TRUE(child<QPushButton>(d, "print")->isEnabled());
  box->close();
  d->reject();
}

// A damaged form (a hand-edited file, another version's) opens with the
// defaults where it cannot be read, and says which fields; a calibration
// that does not read is no shift, and said when its printer is found.
TEST_F(LabelDialogTest, DamagedKeptValuesAreDefaultsAndSaid) {
  {
    QSettings kept(QSettings::NativeFormat, QSettings::UserScope, "Quendle", "quendle");
    kept.setValue("labels/sheet", "NOPE");
    kept.setValue("labels/fill", "maybe");
    kept.setValue("labels/copies", "4");
    kept.setValue("calibration/test-q", "sideways");
    kept.sync();
  }
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->form().sheet, label_form{}.sheet);
  EXPECT_TRUE(d->form().fill);
  EXPECT_EQ(d->form().copies, u"4");
  QStringList said;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QMessageBox* box : d->findChildren<QMessageBox*>("message"))
          if (box->isVisible() && !said.contains(box->text())) {
            said << box->text();
            box->close();
          }
        return said.size() == 2;
      },
      5000))
      << said.join("|").toStdString();
  const QString all = said.join("|");
  EXPECT_TRUE(all.contains("«Foglio» e «Riempi il foglio» tornano ai valori predefiniti"))
      << all.toStdString();
  EXPECT_TRUE(all.contains("stampante «test-q» non si può leggere")) << all.toStdString();
  EXPECT_EQ(child<QLineEdit>(d, "right")->text(), "0");
  d->reject();
}

// The calibration typed is kept however the dialog closes, Escape too, as
// on Windows: not only when its field is left.
TEST_F(LabelDialogTest, TheCalibrationTypedIsKeptOnClose) {
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  QLineEdit* right = child<QLineEdit>(d, "right");
  ASSERT_TRUE(QTest::qWaitFor([right] { return right->isEnabled(); }, 5000));
  right->setText("0,75");
  QTest::keyClick(d, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->findChild<label_dialog*>(); }));
  QSettings kept(QSettings::NativeFormat, QSettings::UserScope, "Quendle", "quendle");
  EXPECT_EQ(kept.value("calibration/test-q").toString(), "0.75;0");
}

// Pages turned with Space alone, on to the last page and back to the
// first: the page turner that greys hands the focus to the other, so Space
// goes on turning pages, and nothing is printed however often it is pressed.
TEST_F(LabelDialogTest, TurningPagesWithSpaceNeverPrints) {
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  series(d, "L7160", "P-{01}", 60, 1);
  child<QPushButton>(d, "next")->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return child<QPushButton>(d, "next")->hasFocus(); }));
  const auto space = [] {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    QTest::keyClick(focused, Qt::Key_Space);
    QApplication::processEvents();
  };
  const struct {
    int presses;
    const char* page_line;
    const char* focused;
  } steps[] = {{1, "Pagina 2 di 3", "next"},
               {1, "Pagina 3 di 3", "previous"},
               {2, "Pagina 1 di 3", "next"},
               {20, "Pagina 1 di 3", "next"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.page_line);
    for (int i = 0; i < s.presses; ++i)
      space();
    EXPECT_EQ(child<QLabel>(d, "page_line")->text(), s.page_line);
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(d, s.focused));
    EXPECT_FALSE(d->busy());
    const std::lock_guard<std::mutex> lock(queue->m);
    EXPECT_TRUE(queue->targets.empty());
  }
}

// A table chosen with its button: its fields listed and offered to the code
// and the lines; a field chosen or a template typed changes the preview at
// once; the sheet exported from the keyboard holds each label's code and
// lines inside that label, as the preview shows them.
TEST_F(LabelDialogTest, ATablesFieldsMakeThePreviewsLabels) {
  QTemporaryDir dir;
  const QString table = dir.filePath("magazzino.csv");
  {
    QFile f(table);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "Codice;Nome;Lotto\r\n"
            "W-1;Vite M4;L1\r\n"
            "W-2;\"Dado; acciaio\";\r\n"
            "W-3;Caff\xC3\xA8;L3\r\n");
  }
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  QComboBox* sheet = child<QComboBox>(d, "sheet");
  sheet->setCurrentIndex(sheet->findData(QString("L7160")));
  child<QLineEdit>(d, "start")->setText("1");
  d->set_table_chooser([&](QWidget*) { return table; });
  child<QPushButton>(d, "table_browse")->click();
  EXPECT_TRUE(child<QRadioButton>(d, "from_table")->isChecked());
  EXPECT_FALSE(child<QLineEdit>(d, "text")->isEnabled());
  EXPECT_EQ(child<QLabel>(d, "fields")->text(), "Campi: Codice, Nome, Lotto");
  QComboBox* code = child<QComboBox>(d, "code");
  QComboBox* line1 = child<QComboBox>(d, "line1");
  QComboBox* line2 = child<QComboBox>(d, "line2");
  ASSERT_TRUE(code->isEnabled());
  // Left empty, the code is the first field: its grey hint says so.
  EXPECT_EQ(code->lineEdit()->placeholderText(), "{Codice}");
  ASSERT_EQ(line1->count(), 3);
  EXPECT_EQ(line1->itemText(1), "{Nome}");
  auto* preview = child<label_preview>(d, "preview");
  const auto shown = [preview] {
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> out;
    if (preview->page())
      for (const filled_label& l : preview->page()->labels)
        out.push_back({l.text.text, l.text.lines});
    return out;
  };
  using labels = decltype(shown());
  EXPECT_EQ(shown(), (labels{{u"W-1", {}}, {u"W-2", {}}, {u"W-3", {}}}));

  // A field chosen from the list, a template typed beside it.
  line1->setCurrentIndex(1);
  EXPECT_EQ(
      shown(),
      (labels{{u"W-1", {u"Vite M4"}}, {u"W-2", {u"Dado; acciaio"}}, {u"W-3", {u"Caff\u00E8"}}}));
  line2->setFocus();
  QTest::keyClicks(line2, "Lotto {Lotto}");
  // The empty field leaves no blank line.
  EXPECT_EQ(shown(), (labels{{u"W-1", {u"Vite M4", u"Lotto L1"}},
                             {u"W-2", {u"Dado; acciaio"}},
                             {u"W-3", {u"Caff\u00E8", u"Lotto L3"}}}));
  EXPECT_TRUE(child<QLabel>(d, "status")->text().startsWith("3 etichette su 1 pagina"))
      << child<QLabel>(d, "status")->text().toStdString();

  // A field the table lacks: named after the dialog's field, nothing to print.
  code->setEditText("{Articolo}");
  EXPECT_TRUE(child<QLabel>(d, "status")->text().contains("Codice: il campo"))
      << child<QLabel>(d, "status")->text().toStdString();
  EXPECT_FALSE(child<QPushButton>(d, "export")->isEnabled());
  code->setCurrentIndex(0);
  ASSERT_TRUE(child<QPushButton>(d, "export")->isEnabled());

  if (const QByteArray shot = qgetenv("QUENDLE_TABLE_SCREENSHOT"); !shot.isEmpty())
    d->grab().save(QString::fromLocal8Bit(shot));

  // "Esporta PDF…" from the keyboard; the PDF read label by label.
  const QString path = dir.filePath("tabella.pdf");
  d->set_export_chooser([&](QWidget*) { return path; });
  ASSERT_TRUE(press(d, Qt::Key_P, "export"));
  ASSERT_EQ(qpdf_problems(read_all(path)), "");
  const QString want = dir.filePath("want.json");
  {
    QFile f(want);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"([{"code": "W-1", "lines": ["Vite M4", "Lotto L1"]},
                {"code": "W-2", "lines": ["Dado; acciaio"]},
                {"code": "W-3", "lines": ["Caff\u00e8", "Lotto L3"]}])");
  }
  QProcess check;
  check.setProcessChannelMode(QProcess::MergedChannels);
  check.start("/usr/bin/python3",
              {QUENDLE_TABLE_CHECK, path, "1", "600", "3,7,63.5,38.1,7.21,15.15,66.04,38.1", want});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();

  // The preview at 300 dpi beside the PDF's page: each label's ink, the
  // lines' with the bars', in the same place.
  const label_template t = *find_template("L7160");
  const std::vector<layout::box> boxes = label_boxes(t);
  constexpr int dpi = 300;
  const double s = dpi / 1440.0;
  QImage painted(int(std::ceil(page_width_twips(t) * s)), int(std::ceil(page_height_twips(t) * s)),
                 QImage::Format_RGB32);
  painted.fill(Qt::white);
  {
    QPainter p(&painted);
    preview->render_page(p, QRectF(0, 0, page_width_twips(t) * s, page_height_twips(t) * s));
  }
  const QString stem = dir.filePath("page");
  QProcess::execute("pdftoppm",
                    {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", path, stem});
  const ink from_pdf(QImage(stem + ".png")), from_preview(painted);
  ASSERT_EQ(from_pdf.width, from_preview.width);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    const layout::box& b = boxes[i];
    const QRect r(int(b.left * s) + 2, int(b.top * s) + 2, int(b.width * s) - 4,
                  int(b.height * s) - 4);
    const ink::seen a = from_pdf.in(r), p = from_preview.in(r);
    EXPECT_EQ(p.read, a.read);
    EXPECT_NEAR(a.top, p.top, 2);
    EXPECT_NEAR(a.bottom, p.bottom, 2);
    // Centred alike; the screen's sans-serif is not the PDF's to the dot.
    EXPECT_NEAR(a.left + a.right, p.left + p.right, 4);
    EXPECT_NEAR(double(p.right - p.left), double(a.right - a.left), 0.05 * (a.right - a.left));
    EXPECT_NEAR(double(p.count), double(a.count), 0.15 * double(a.count));
  }

  // The copies' text is a field of its own, the window's to begin with.
  child<QRadioButton>(d, "from_copies")->click();
  QLineEdit* text = child<QLineEdit>(d, "text");
  ASSERT_TRUE(text->isEnabled());
  EXPECT_FALSE(code->isEnabled());
  text->setText("K-9");
  ASSERT_TRUE(d->reading().run);
  EXPECT_EQ(d->reading().run->texts.at(0).text, u"K-9");
  EXPECT_EQ(shown().front().first, u"K-9");
}

// "Rotolo della stampante": a label a page of the labels the printer says
// it holds, on its own media; nothing to print while it says none.
TEST_F(LabelDialogTest, ThePrintersRollIsALabelAPageOnItsMedia) {
  {
    label_dialog* d = open_dialog();
    ASSERT_TRUE(d);
    series(d, "rotolo", "R-{1}", 3, 1);
    EXPECT_EQ(child<QComboBox>(d, "sheet")->currentText(),
              QString::fromUtf16(texts::labels_roll_choice));
    const QString status = child<QLabel>(d, "status")->text();
    EXPECT_TRUE(status.contains(QString::fromStdU16String(messages::roll_size_unknown())))
        << status.toStdString();
    EXPECT_FALSE(child<QPushButton>(d, "print")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(d, "test_page")->isEnabled());
    d->reject();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->findChild<label_dialog*>(); }));
  }
  // A Zebra queue of 4 x 2 in labels at 203 dpi.
  queue->dpi = 203;
  queue->media = {5760, 2880};
  label_dialog* d = open_dialog();
  ASSERT_TRUE(d);
  series(d, "rotolo", "R-{1}", 3, 1);
  ASSERT_TRUE(child<QPushButton>(d, "print")->isEnabled());
  EXPECT_EQ(child<QLabel>(d, "page_line")->text(), "Pagina 1 di 3");
  ASSERT_TRUE(press(d, Qt::Key_S, "print"));
  ASSERT_EQ(queue->documents.size(), 1u);
  EXPECT_EQ(queue->targets[0].media, "");
  const std::string pdf = queue->documents[0];
  EXPECT_EQ(qpdf_problems(pdf), "");
  EXPECT_EQ(page_count(pdf), 3);
  EXPECT_NE(pdf.find("/MediaBox [0 0 288 144]"), std::string::npos);

  // Each label read back at the printer's dots, the symbol centred across.
  QTemporaryDir dir;
  const QString path = dir.filePath("roll.pdf");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf.data(), qint64(pdf.size()));
  }
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    const QString stem = dir.filePath(QString("label%1").arg(page));
    QProcess::execute("pdftoppm", {"-r", "203", "-gray", "-png", "-singlefile", "-f",
                                   QString::number(page), "-l", QString::number(page), path, stem});
    const ink label(QImage(stem + ".png"));
    ASSERT_EQ(label.width, 812);
    ASSERT_EQ(label.height, 406);
    const ink::seen seen = label.in(QRect(0, 0, label.width, label.height));
    EXPECT_EQ(seen.read, std::vector<std::string>{"R-" + std::to_string(page)});
    EXPECT_NEAR(seen.left, label.width - 1 - seen.right, 3);
  }

  // The test page: one label of the roll.
  ASSERT_TRUE(press(d, Qt::Key_V, "test_page"));
  ASSERT_EQ(queue->documents.size(), 2u);
  EXPECT_EQ(queue->targets[1].media, "");
  EXPECT_EQ(page_count(queue->documents[1]), 1);
  EXPECT_NE(queue->documents[1].find("/MediaBox [0 0 288 144]"), std::string::npos);
  EXPECT_TRUE(queue->targets[0].own_media);
  EXPECT_TRUE(queue->targets[1].own_media);

  // "Stampa su…" another label printer, of 57 x 32 mm labels: the roll on
  // its labels, not the first one's.
  queue->media = media_of_hundredths(5700, 3200);
  d->set_printer_chooser([](QWidget*) {
    print_target t;
    t.printer = "small-q";
    return std::optional(t);
  });
  ASSERT_TRUE(press(d, Qt::Key_U, "print_to"));
  ASSERT_EQ(queue->documents.size(), 3u);
  EXPECT_EQ(queue->targets[2].printer, "small-q");
  EXPECT_EQ(page_count(queue->documents[2]), 3);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(queue->documents[2].data(), qint64(queue->documents[2].size()));
  }
  const QString stem = dir.filePath("small");
  QProcess::execute(
      "pdftoppm", {"-r", "203", "-gray", "-png", "-singlefile", "-f", "1", "-l", "1", path, stem});
  const ink small(QImage(stem + ".png"));
  // 57 x 32 mm at 203 dpi.
  EXPECT_NEAR(small.width, 57 / 25.4 * 203, 1);
  EXPECT_NEAR(small.height, 32 / 25.4 * 203, 1);
  EXPECT_EQ(small.in(QRect(0, 0, small.width, small.height)).read, std::vector<std::string>{"R-1"});
  d->reject();
}
