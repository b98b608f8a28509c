/*
 * Builds the window and ties its controls to drawing, exporting and printing. A click on Command1
 * draws the text on Picture1 and tells the exporter the result; printing then reads the drawing
 * Picture1 keeps, not the text field. Warnings from drawing, printing and the two menu helpers all
 * go through show_message.
 */
#include "frmquendle.h"

#include "caption_painter.h"
#include "drawsymbol.h"
#include "layout.h"
#include "messages.h"
#include "options_menu.h"
#include "patterns.h"
#include "picture_box.h"
#include "printed_page.h"
#include "symbol_export.h"
#include "texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>
#include <limits>

namespace {

QString qs(const char16_t* s) { return QString::fromUtf16(s); }

std::u16string upper_by_system_locale(const std::u16string& text) {
  return QLocale::system().toUpper(QString::fromStdU16String(text)).toStdU16String();
}

// Null means there is no default printer; mnuprint_Click reports that differently from a job that
// fails.
std::unique_ptr<QPrinter> default_printer() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull())
    return nullptr;
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void place(QWidget* w, const layout::box& b, int dpi) {
  const layout::box p = layout::pixel_box(b, dpi);
  w->setGeometry(p.left, p.top, p.width, p.height);
}

} // namespace

frmquendle::frmquendle(QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::FramelessWindowHint), printer_(default_printer) {
  setObjectName("frmquendle");
  setWindowTitle(qs(texts::caption));
  // A tool window stays off the task bar, but Qt would not end the program
  // when it closes.
  setAttribute(Qt::WA_QuitOnClose, true);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setAutoFillBackground(true);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
  client->setPalette(pal);
  client->installEventFilter(this);
  setCentralWidget(client);

  const int dpi = client->logicalDpiX();
  client->setFixedSize(layout::logical_pixels(layout::client_width, dpi),
                       layout::logical_pixels(layout::client_height, dpi));

  Picture1 = new picture_box(client);
  Picture1->setObjectName("Picture1");
  Picture1->setFocusPolicy(Qt::TabFocus);
  place(Picture1, layout::picture1, dpi);

  Text1 = new QLineEdit(client);
  Text1->setObjectName("Text1");
  // QLineEdit stops at 32767 characters by default, which would silently cut a longer text.
  Text1->setMaxLength(std::numeric_limits<int>::max());
  Text1->setText(qs(texts::initial_text));
  place(Text1, layout::text1, dpi);

  Command1 = new QPushButton(qs(texts::command1), client);
  Command1->setObjectName("Command1");
  Command1->setAutoDefault(false);
  Command1->setDefault(false);
  place(Command1, layout::command1, dpi);

  setTabOrder(Picture1, Text1);
  setTabOrder(Text1, Command1);

  mnufile = menuBar()->addMenu(qs(texts::mnufile));
  mnufile->setObjectName("mnufile");
  mnuprint = mnufile->addAction(qs(texts::mnuprint));
  mnuprint->setObjectName("mnuprint");

  export_ = new symbol_export(this, mnufile, menuBar(),
                              [this](const std::u16string& text) { show_message(text); });
  options_ =
      new options_menu(menuBar(), this, [this](const std::u16string& text) { show_message(text); });

  // Connected once export_ and options_ exist, because Command1_Click uses both.
  connect(Command1, &QPushButton::clicked, this, &frmquendle::Command1_Click);
  connect(mnuprint, &QAction::triggered, this, &frmquendle::mnuprint_Click);

  // No frame means no close box: offer the keys instead.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_F4)})
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

  // The menu bar stands above the client area, so its height is added; it is measured after the
  // menus are in place.
  setFixedSize(client->width(), menuBar()->sizeHint().height() + client->height());

  Form_Load();
}

frmquendle::~frmquendle() = default;

// An empty factory is allowed: mnuprint_Click then acts as if there were no printer.
void frmquendle::set_printer_factory(printer_factory factory) { printer_ = std::move(factory); }

void frmquendle::Form_Load() { code39::loadpatterns(); }

void frmquendle::Command1_Click() {
  // Read once, so the drawing and the exporter get the same string.
  const std::u16string text = Text1->text().toStdU16String();
  const symbol_options options = options_->current();
  const code39::draw_outcome outcome =
      draw_with_options(*Picture1, text, upper_by_system_locale, options);
  // After a refusal the exporter gets nullopt instead of the refused text.
  export_->drawn(outcome.drawn() ? std::optional(text) : std::nullopt, options);
  if (!outcome.drawn())
    show_message(messages::refused(outcome));
}

void frmquendle::mnuprint_Click() {
  Text1->hide();
  Command1->hide();
  std::unique_ptr<QPrinter> printer = printer_ ? printer_() : nullptr;
  const bool printed = printer && print_image(*printer);
  // Both controls are back before any message opens, whether printing worked or not.
  Text1->show();
  Command1->show();
  if (!printer)
    show_message(messages::no_printer());
  else if (!printed)
    show_message(messages::print_failed());
}

// Fills the composed page at the printer's resolution, 1440 twips to the
// inch: a screen bitmap would print a narrow bar as 1.33 pixels stretched.
bool frmquendle::print_image(QPrinter& printer) {
  printer.setDocName(qs(texts::print_job));
  // Full page puts the origin at the paper's corner, not at the printable area, so the margin in
  // the composed page counts from the paper's edge. Set before begin, which starts the job.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer))
    return false;
  // Device pixels per twip: at 600 dpi k is about 0.417, so a 20-twip bar is about 8.33 pixels
  // wide.
  const double k = printer.resolution() / double(layout::twips_per_inch);
  painter.scale(k, k);
  // rgb() carries alpha in its top byte; the mask leaves only red, green and blue.
  const page_colors colors{centralWidget()->palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
                           Picture1->background().rgb() & 0xFFFFFFu};
  for (const page_rect& r : compose_page(Picture1->kept(), colors))
    painter.fillRect(QRect(r.left, r.top, r.width, r.height), QColor(r.c));
  if (const auto line = page_caption(Picture1->kept())) {
    // paint_caption gets the scale as arguments, so the painter's own scale is dropped first or it
    // would count twice.
    painter.resetTransform();
    paint_caption(painter, *line, k, k);
  }
  // A failure to finish painting also makes the print count as failed.
  return painter.end();
}

void frmquendle::show_message(const std::u16string& text) {
  // Window-modal but not blocking: the event loop keeps running.
  auto* box = new QMessageBox(QMessageBox::Warning, qs(messages::title),
                              QString::fromStdU16String(text), QMessageBox::Ok, this);
  // command_line_print finds the box by this name to return its text, so the two must stay the
  // same.
  box->setObjectName("message");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

// Dragging the window by its background moves it: it has no title bar.
bool frmquendle::eventFilter(QObject* watched, QEvent* event) {
  if (watched != centralWidget())
    return QMainWindow::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() != Qt::LeftButton)
      break;
    // The window system moves the window if it can; otherwise the code below follows the mouse
    // itself.
    if (windowHandle() && windowHandle()->startSystemMove())
      return true;
    dragging_ = true;
    // The pointer's distance from the window's corner stays fixed during the drag: a press at
    // (530, 410) on a window at (500, 400) keeps (30, 10), and moving to (600, 450) puts the
    // window at (570, 440).
    drag_offset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    return true;
  }
  case QEvent::MouseMove:
    if (dragging_) {
      move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - drag_offset_);
      return true;
    }
    break;
  case QEvent::MouseButtonRelease:
    dragging_ = false;
    break;
  default:
    break;
  }
  return QMainWindow::eventFilter(watched, event);
}
