#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class options_menu;
class picture_box;
class symbol_export;

// The main window. Its handlers only call the bar code core, set controls
// and ask Qt for printing.
class frmquendle : public QMainWindow {
  Q_OBJECT

public:
  // Where "Stampa" prints: the system's default printer, or nothing when
  // there is none. Tests print to a file through the same path.
  using printer_factory = std::function<std::unique_ptr<QPrinter>()>;

  explicit frmquendle(QWidget* parent = nullptr);
  ~frmquendle() override;

  void set_printer_factory(printer_factory factory);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Form_Load();
  void Command1_Click();
  void mnuprint_Click();
  bool print_image(QPrinter& printer);
  void show_message(const std::u16string& text);

  picture_box* Picture1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QMenu* mnufile;
  QAction* mnuprint;
  options_menu* options_;
  printer_factory printer_;
  symbol_export* export_;
  QPoint drag_offset_;
  bool dragging_ = false;
};
