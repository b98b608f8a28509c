#include "qt/frmquendle.h"

#include "cli/batch.h"
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/layout.h"
#include "model/printed_page.h"
#include "qt/caption_painter.h"
#include "qt/help_menu.h"
#include "qt/lazy_print.h"
#include "qt/options_menu.h"
#include "qt/picture_box.h"
#include "qt/symbol_export.h"
#include "qt/system_locale.h"
#include "qt/verify_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>
#include <limits>

namespace {

QString qs(const char16_t* s) { return QString::fromUtf16(s); }

print_result submit_to_cups(const page_content& page, const print_target& target) {
  return lazy_print::submit(page, target);
}

void place(QWidget* w, const layout::box& b, int dpi) {
  const layout::box p = layout::pixel_box(b, dpi);
  w->setGeometry(p.left, p.top, p.width, p.height);
}

} // namespace

frmquendle::frmquendle(QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::FramelessWindowHint), jobs_(new print_runner(this)),
      service_check_(new print_runner(this)), submit_(submit_to_cups) {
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
  Text1->setMaxLength(std::numeric_limits<int>::max());
  Text1->setText(qs(texts::initial_text));
  Text1->setAccessibleName(qs(texts::text1_name));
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
  mnuprintto = mnufile->addAction(qs(texts::mnuprintto));
  mnuprintto->setObjectName("mnuprintto");
  mnuprintto->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  // Esporta… after the print items, and the Modifica menu after File.
  export_ = new symbol_export(this, mnufile, menuBar(),
                              [this](const std::u16string& text) { show_message(text); });
  // A sheet of labels, after the symbol's own outputs.
  mnulabels = mnufile->addAction(qs(texts::mnulabels));
  mnulabels->setObjectName("mnulabels");
  mnulabels->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  // A scan of what was printed, graded.
  QAction* mnuverify = mnufile->addAction(qs(texts::mnuverify));
  mnuverify->setObjectName("mnuverify");
  connect(mnuverify, &QAction::triggered, this,
          [this] { verify_dialog::choose_and_show(this, options_->current().check_character); });
  mnufile->addSeparator();
  // No frame means no close box: the menu and the keys offer the way out.
  mnuexit = mnufile->addAction(qs(texts::mnuexit));
  mnuexit->setObjectName("mnuexit");
  mnuexit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  options_ =
      new options_menu(menuBar(), this, [this](const std::u16string& text) { show_message(text); });
  new help_menu(menuBar(), this);

  connect(Command1, &QPushButton::clicked, this, &frmquendle::Command1_Click);
  connect(mnuprint, &QAction::triggered, this, &frmquendle::mnuprint_Click);
  connect(mnuprintto, &QAction::triggered, this, &frmquendle::mnuprintto_Click);
  connect(mnulabels, &QAction::triggered, this, &frmquendle::mnulabels_Click);
  connect(mnuexit, &QAction::triggered, this, &QWidget::close);
  connect(jobs_, &print_runner::finished, this, &frmquendle::print_answered);
  connect(service_check_, &print_runner::finished, this, &frmquendle::service_answered);
  enable_print_items();
  connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this), &QShortcut::activated, this,
          &QWidget::close);

  setFixedSize(client->width(), menuBar()->sizeHint().height() + client->height());

  Form_Load();
}

frmquendle::~frmquendle() = default;

void frmquendle::set_print_submitter(print_submitter submit) { submit_ = std::move(submit); }

void frmquendle::set_label_services(label_dialog::submitter submit, label_dialog::finder find) {
  label_submit_ = std::move(submit);
  label_find_ = std::move(find);
}

// The labels dialog over the window, one at a time: copies are of the text
// in the field now, with the Opzioni until the dialog keeps its own.
void frmquendle::mnulabels_Click() {
  if (auto* open = findChild<label_dialog*>()) {
    open->raise();
    open->activateWindow();
    return;
  }
  auto* dialog = new label_dialog(this, Text1->text().toStdU16String(), options_->current(),
                                  label_submit_, label_find_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

bool frmquendle::printing() const { return model_.printing().busy(); }

void frmquendle::Form_Load() { code39::loadpatterns(); }

void frmquendle::Command1_Click() {
  const std::u16string text = Text1->text().toStdU16String();
  const symbol_options options = options_->current();
  const window_model::drawn drawn = model_.create(*Picture1, text, upper_by_system_locale, options);
  // Qt tells screen readers that the description changed.
  Picture1->setAccessibleDescription(QString::fromStdU16String(drawn.description));
  Picture1->setToolTip(QString::fromStdU16String(drawn.tooltip));
  export_->drawn(model_.drawn_text(), options);
  enable_print_items();
  if (!drawn.refusal.empty())
    show_message(drawn.refusal);
}

void frmquendle::mnuprint_Click() { print_to(print_target{}); }

// The system's print dialog: its printer and copies take the same path.
// Making its printer asks the print service on the GUI thread, so the
// service is first asked off it, within the print's own bound.
void frmquendle::mnuprintto_Click() {
  if (printing())
    return;
  // A text too long to print is told before any dialog.
  std::u16string why;
  if (!printed_page(&why)) {
    if (!why.empty())
      show_message(messages::not_printed(why));
    return;
  }
  if (!print_loaded())
    return;
  setCursor(Qt::BusyCursor);
  service_check_->start(
      model_.printing().start(), {}, {},
      [](const page_content&, const print_target&) { return lazy_print::ask_service(); });
  enable_print_items();
}

void frmquendle::service_answered(unsigned serial, const print_result& result) {
  if (!model_.printing().take(serial))
    return;
  unsetCursor();
  enable_print_items();
  if (result.what == print_result::status::printed)
    open_print_dialog();
  else
    show_message(messages::not_printed(result.outcome()));
}

void frmquendle::open_print_dialog() {
  QDialog* dialog =
      lazy_print::print_dialog(this, [this](const print_target& target) { print_to(target); });
  if (!dialog)
    return;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

// Printing is loaded on the GUI thread before the first print: a plugin
// that cannot be loaded is told here.
bool frmquendle::print_loaded() {
  const std::u16string why = lazy_print::load();
  if (!why.empty())
    show_message(why);
  return why.empty();
}

// The page is composed with the controls hidden, as the window's image,
// with the whole symbol drawn again as wide as it needs: the picture shows
// only what fits in it.
std::optional<page_content> frmquendle::printed_page(std::u16string* why) const {
  if (!model_.drawn_text())
    return std::nullopt;
  const batch::print_drawing drawing = model_.for_print(upper_by_system_locale);
  if (!drawing.problem.empty()) {
    if (why)
      *why = drawing.problem;
    return std::nullopt;
  }
  const page_colors colors{centralWidget()->palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
                           Picture1->background().rgb() & 0xFFFFFFu};
  return page_of(drawing.whole, colors);
}

void frmquendle::print_to(const print_target& target) {
  if (printing())
    return;
  // Hiding the focused control would pass the focus on.
  QWidget* focus = QApplication::focusWidget();
  Text1->hide();
  Command1->hide();
  std::u16string why;
  std::optional<page_content> page = printed_page(&why);
  Text1->show();
  Command1->show();
  if (focus)
    focus->setFocus();
  if (!page) {
    if (!why.empty())
      show_message(messages::not_printed(why));
    return;
  }
  if (!print_loaded())
    return;
  setCursor(Qt::BusyCursor);
  jobs_->start(model_.printing().start(), std::move(*page), target, submit_);
  enable_print_items();
}

void frmquendle::print_answered(unsigned serial, const print_result& result) {
  if (!model_.printing().take(serial))
    return;
  unsetCursor();
  enable_print_items();
  const print_outcome outcome = result.outcome();
  if (const std::u16string text = messages::not_printed(outcome); !text.empty())
    show_message(text);
  else if (const std::u16string note = messages::printed_note(outcome); !note.empty())
    show_message(note, QMessageBox::Information);
}

void frmquendle::enable_print_items() {
  const bool can = model_.can_print();
  mnuprint->setEnabled(can);
  mnuprintto->setEnabled(can);
}

void frmquendle::show_message(const std::u16string& text, QMessageBox::Icon icon) {
  // Window-modal but not blocking: the event loop keeps running.
  auto* box = new QMessageBox(icon, qs(texts::caption), QString::fromStdU16String(text),
                              QMessageBox::Ok, this);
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
    if (windowHandle() && windowHandle()->startSystemMove())
      return true;
    dragging_ = true;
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
