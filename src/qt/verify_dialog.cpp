/*
 * Takes a scan from file choice to displayed grades. The static entry point reads the file, lets
 * verify_step_after_reading decide whether to warn, ask for a resolution or go on, then grades the
 * image and opens the dialog. The constructor only lays out a finished view: summary on top, table
 * and profile side by side below. Cancelling either question ends the run without a message.
 */
#include "qt/verify_dialog.h"

#include "app/verify_step.h"
#include "cli/command_request.h"
#include "cli/scan_verification.h"
#include "messages/verify_messages.h"
#include "model/utf8.h"
#include "posix/platform_commands.h"
#include "qt/profile_picture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString title = QString::fromUtf16(u"Verifica stampa");

} // namespace

verify_dialog::verify_dialog(QWidget* parent, const verify_view& view, const QString& file)
    : QDialog(parent) {
  setObjectName("verify_dialog");
  setWindowTitle(title + " - " + QFileInfo(file).fileName());
  auto* layout = new QVBoxLayout(this);
  QStringList lines;
  for (const std::u16string& line : view.summary)
    lines << QString::fromStdU16String(line);
  auto* summary = new QLabel(lines.join('\n'), this);
  summary->setObjectName("verify_summary");
  // Lets the user select the summary with the mouse and copy it.
  summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(summary);
  auto* row = new QHBoxLayout;
  auto* table = new QPlainTextEdit(QString::fromStdU16String(view.table), this);
  table->setObjectName("verify_table");
  table->setReadOnly(true);
  table->setLineWrapMode(QPlainTextEdit::NoWrap);
  table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Three quarters of 80 letters is room for 60 columns: at 8 pixels a letter, 640 * 3 / 4 = 480.
  // Measured after setFont, since the metrics follow the font in use.
  table->setMinimumWidth(table->fontMetrics().horizontalAdvance(QString(80, 'M')) * 3 / 4);
  row->addWidget(table, 1);
  row->addWidget(new profile_picture(view.plot, this), 1);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QString::fromUtf16(u"&Chiudi"));
  // The Close button has the reject role, so pressing it arrives as rejected, not accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void verify_dialog::choose_and_show(QWidget* parent, bool check_character) {
  const QString file = QFileDialog::getOpenFileName(
      parent, title, QString(),
      QString::fromUtf16(u"Scansioni (*.png *.tif *.tiff *.jpg *.jpeg *.pbm *.pgm *.ppm);;"
                         u"Tutti i file (*)"));
  if (file.isEmpty())
    return;
  // The reader takes the name in the file system's encoding; the messages use the form made from
  // it for display.
  const std::string name = QFile::encodeName(file).toStdString();
  const std::u16string shown = utf8::shown(name);
  platform_commands platform;
  grey_image image;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool read = read_scan(name, platform, image);
  // Restored before the step is acted on, so that no message box or question appears under a wait
  // cursor.
  QApplication::restoreOverrideCursor();
  const verify_step step = verify_step_after_reading(read, image, shown);
  if (step.next == verify_step::action::warn) {
    QMessageBox::warning(parent, title, QString::fromStdU16String(step.words));
    return;
  }
  if (step.next == verify_step::action::ask_dpi) {
    bool ok = false;
    const int dpi = QInputDialog::getInt(
        parent, title,
        QString::fromStdU16String(step.words) + "\n\n" + QString::fromStdU16String(step.field),
        step.suggested_dpi, verify_bounds::min_dpi, verify_bounds::max_dpi, 1, &ok);
    // On cancel getInt still returns a number, the suggested one, so only the flag tells the two
    // cases apart.
    if (!ok)
      return;
    // Must be set before grading, which gets the resolution only through the image.
    image.dpi = dpi;
  }
  grading_options options;
  options.check_character = check_character;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const verify_view view = verify_view_of(image, options, shown);
  QApplication::restoreOverrideCursor();
  if (!view.problem.empty()) {
    QMessageBox::warning(parent, title, QString::fromStdU16String(view.problem));
    return;
  }
  auto* dialog = new verify_dialog(parent, view, file);
  // open returns at once and the dialog outlives this function, so it lives on the heap and
  // deletes itself when closed. The local view may go, because the constructor has copied its
  // texts and its plot.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}
