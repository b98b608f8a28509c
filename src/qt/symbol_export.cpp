/*
 * Exports or copies the symbol of the text last drawn. The window reports each drawing through
 * drawn, which stores the text with its options and switches both actions; the actions then build
 * the symbol afresh from that stored state. Export goes on to ask for a name, turns the symbol
 * into bytes of the format the name implies and writes them, while copy puts two formats on the
 * clipboard. Failures are told through the message callback, and a cancelled dialog ends quietly.
 */
#include "qt/symbol_export.h"

#include "formats/print_size.h"
#include "messages/messages.h"

#include "cli/batch.h"
#include "formats/symbol_bitmap.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "qt/symbol_files.h"
#include "qt/symbol_images.h"
#include "qt/system_locale.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

namespace {

QString qs(const char16_t* s) { return QString::fromUtf16(s); }

std::optional<symbol_export::choice> ask(QWidget* parent) {
  const QString svg = qs(texts::filter_svg), pdf = qs(texts::filter_pdf),
                png = qs(texts::filter_png);
  QString filter = svg;
  // The last argument works both ways: it preselects SVG and comes back holding the filter the
  // user picked, which decides the extension below.
  QString path = QFileDialog::getSaveFileName(parent, qs(texts::export_title), QString(),
                                              svg + ";;" + pdf + ";;" + png, &filter);
  if (path.isEmpty())
    return std::nullopt;
  // A name without a known extension takes the chosen filter's.
  const file_format typed = format_of(path.toStdU16String());
  // EMF and ZPL are known formats but not offered here, so they count as no extension: "label.zpl"
  // saved under the PNG filter becomes "label.zpl.png".
  if (typed == file_format::unknown || typed == file_format::emf || typed == file_format::zpl)
    path += filter == pdf ? ".pdf" : filter == png ? ".png" : ".svg";
  int dpi = bounds::default_dpi;
  // Asked of the completed path, so a PNG chosen by filter alone also gets the resolution
  // question. The other formats go on with the default.
  if (format_of(path.toStdU16String()) == file_format::png) {
    // The label says how the PNG prints at the resolution typed, whole
    // pixels taking it off true size.
    QInputDialog box(parent);
    box.setObjectName("dpi_dialog");
    box.setWindowTitle(qs(texts::dpi_title));
    box.setInputMode(QInputDialog::IntInput);
    box.setIntRange(bounds::min_dpi, bounds::max_dpi);
    const auto label = [](int value) {
      const std::u16string note = messages::png_scale_note(value, png_scale_percent(value));
      return qs(texts::dpi_label) +
             (note.empty() ? QString() : "\n" + QString::fromStdU16String(note));
    };
    QObject::connect(&box, &QInputDialog::intValueChanged, &box,
                     [&box, label](int value) { box.setLabelText(label(value)); });
    box.setIntValue(bounds::default_dpi);
    // Set by hand because intValueChanged fires only on a change, and the box may already hold the
    // default.
    box.setLabelText(label(bounds::default_dpi));
    if (box.exec() != QDialog::Accepted)
      return std::nullopt;
    dpi = box.intValue();
  }
  return symbol_export::choice{path, dpi};
}

} // namespace

symbol_export::symbol_export(QWidget* window, QMenu* file, QMenuBar* bar, message say)
    : QObject(window), window_(window), say_(std::move(say)), choose_(ask) {
  export_ = file->addAction(qs(texts::mnuexport));
  export_->setObjectName("mnuexport");
  export_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  QMenu* edit = bar->addMenu(qs(texts::mnuedit));
  edit->setObjectName("mnuedit");
  copy_ = edit->addAction(qs(texts::mnucopy));
  copy_->setObjectName("mnucopy");
  copy_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  // Starts with both items disabled. It must follow the creation of both actions, since drawn uses
  // their pointers.
  drawn(std::nullopt);
  connect(export_, &QAction::triggered, this, &symbol_export::export_file);
  connect(copy_, &QAction::triggered, this, &symbol_export::copy);
}

void symbol_export::drawn(const std::optional<std::u16string>& text,
                          const symbol_options& options) {
  // An empty text and no text are stored alike; only the enabled state of the actions tells them
  // apart.
  text_ = text.value_or(std::u16string());
  options_ = options;
  export_->setEnabled(text.has_value());
  copy_->setEnabled(text.has_value());
}

void symbol_export::export_file() {
  if (!export_->isEnabled())
    return;
  symbol_drawing symbol;
  // Built before any dialog, so that a text that cannot be exported is refused before the user has
  // picked a name.
  const std::u16string why =
      batch::symbol_for_export(text_, upper_by_system_locale, symbol, options_);
  if (!why.empty()) {
    say_(messages::not_exported(why));
    return;
  }
  const std::optional<choice> chosen = choose_(window_);
  if (!chosen)
    return;
  const file_format format = format_of(chosen->path.toStdU16String());
  const std::u16string problem =
      symbol_files::write(chosen->path, symbol_images::bytes_of(format, symbol, chosen->dpi));
  if (!problem.empty())
    say_(messages::not_exported(problem));
}

void symbol_export::copy() {
  if (!copy_->isEnabled())
    return;
  symbol_drawing symbol;
  const std::u16string why =
      batch::symbol_for_export(text_, upper_by_system_locale, symbol, options_);
  if (!why.empty()) {
    say_(messages::not_copied(why));
    return;
  }
  // The clipboard takes ownership of this object, so it is not deleted here. The receiving program
  // picks the format it can use, SVG or PNG.
  auto* data = new QMimeData;
  data->setData("image/svg+xml", symbol_files::svg_of(symbol));
  data->setData("image/png", symbol_images::png_of(symbol, bounds::default_dpi));
  QGuiApplication::clipboard()->setMimeData(data);
}
