#pragma once

#include "model/symbol_options.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The window's File > "Esporta…" and Modifica > "Copia codice a barre":
// the whole symbol of the text last drawn, as a file or on the clipboard.
class symbol_export : public QObject {
  Q_OBJECT

public:
  // A file the user chose and, for a PNG, its resolution; nothing when the
  // dialog was cancelled. Tests answer it without a dialog.
  struct choice {
    QString path;
    int dpi;
  };
  using chooser = std::function<std::optional<choice>(QWidget* parent)>;
  // Shows a message box over the window.
  using message = std::function<void(const std::u16string&)>;

  // Adds the items to the File menu and a Modifica menu after it.
  symbol_export(QWidget* window, QMenu* file, QMenuBar* bar, message say);

  void set_chooser(chooser choose) { choose_ = std::move(choose); }

  // What the picture now shows: the text drawn with the options of that
  // drawing, or nothing (a refused text).
  void drawn(const std::optional<std::u16string>& text, const symbol_options& options = {});

  QAction* export_action() const { return export_; }
  QAction* copy_action() const { return copy_; }

private:
  void export_file();
  void copy();

  QWidget* window_;
  QAction* export_;
  QAction* copy_;
  message say_;
  chooser choose_;
  std::u16string text_;
  symbol_options options_;
};
