#pragma once

#include "app/window_model.h"
#include "model/symbol_options.h"
#include "qt/label_dialog.h"
#include "qt/print_runner.h"

#include <QMainWindow>
#include <QMessageBox>
#include <optional>
#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class options_menu;
class picture_box;
class symbol_export;

// The main window. Its handlers only call the bar code core, set controls
// and ask Qt for printing.
class frmquendle : public QMainWindow {
  Q_OBJECT

public:
  // What takes the composed page to its printer, on a thread of its own:
  // print_job::submit, through the print plugin (lazy_print). Tests take the
  // page through the same path.
  using print_submitter = print_runner::submitter;

  explicit frmquendle(QWidget* parent = nullptr);
  ~frmquendle() override;

  void set_print_submitter(print_submitter submit);
  // The same for the labels dialog's documents and its printer look-up.
  void set_label_services(label_dialog::submitter submit, label_dialog::finder find);

  // The window's image as "Stampa" prints it, composed now, carrying the
  // whole symbol of the text last drawn; nothing when no text is drawn, or
  // when it is too long to print, with why in *why.
  std::optional<page_content> printed_page(std::u16string* why = nullptr) const;
  // A print job is on its way to the print service.
  bool printing() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Form_Load();
  void Command1_Click();
  void mnuprint_Click();
  void mnuprintto_Click();
  void mnulabels_Click();
  void print_to(const print_target& target);
  void print_answered(unsigned serial, const print_result& result);
  void service_answered(unsigned serial, const print_result& result);
  void open_print_dialog();
  bool print_loaded();
  // Stampa and Stampa su… take a drawn symbol, one job at a time.
  void enable_print_items();
  void show_message(const std::u16string& text, QMessageBox::Icon icon = QMessageBox::Warning);

  picture_box* Picture1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QMenu* mnufile;
  QAction* mnuprint;
  options_menu* options_;
  symbol_export* export_;
  QAction* mnuprintto;
  QAction* mnulabels;
  label_dialog::submitter label_submit_;
  label_dialog::finder label_find_;
  QAction* mnuexit;
  print_runner* jobs_;
  // The print service asked whether it answers, before the print dialog.
  print_runner* service_check_;
  print_submitter submit_;
  // What the window decides: the text drawn, what it offers, one job at a time.
  window_model model_;
  QPoint drag_offset_;
  bool dragging_ = false;
};
