#pragma once

#include "app/job_guard.h"
#include "app/label_answer.h"
#include "app/label_form.h"
#include "win32/label_preview.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

struct print_answer;

// File > "Etichette…": a sheet of labels from the window's text, a list, a
// series or a table's records with their lines, previewed page by page,
// printed on the printer's whole dots (moved back by that printer's
// calibration) or exported as a PDF in exact millimetres. The same fields
// and behaviour as the Qt program's; what it last used is kept in the
// registry beside the options.
class label_dialog {
public:
  // Runs the dialog over the window until it is closed.
  static void show(HWND owner, const std::u16string& window_text,
                   const symbol_options& window_options);

private:
  label_dialog(const std::u16string& window_text, const symbol_options& window_options);
  static INT_PTR CALLBACK dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
  INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp);

  void init();
  void fill_fields(const label_form& f);
  label_form form() const;
  void refresh();
  void show_page(std::size_t page);
  void read_list();
  void browse_list();
  // One source's button checked, the others not.
  void choose_source(int id);
  void read_table();
  void browse_table();
  // The templates the code and the lines offer, the typed ones kept.
  void offer_choices(const std::vector<std::u16string>& choices);
  void printer_found(const std::u16string& name, int dpi_x, int dpi_y, bool found,
                     const printer_media& media);
  void calibration_edited();
  void print(HGLOBAL devmode, HGLOBAL devnames, bool test_page);
  void print_to();
  void print_answered(WPARAM serial, LPARAM answer);
  void print_silent();
  void export_pdf();
  void export_answered(LPARAM answer);
  void show_working();
  // What a job's answer asks: the printer found again, the status, a message.
  void show_answer(const label_answer& answer, const print_answer& a);
  void keep() const;
  void say(const std::u16string& text) const;
  std::u16string text_of(int id) const;

  HWND dlg_ = nullptr;
  std::u16string window_text_;
  symbol_options window_options_;
  std::unique_ptr<label_preview> preview_;
  form_reading reading_;
  std::optional<label_texts> list_texts_;
  std::u16string list_read_;
  std::optional<table_file> table_file_;
  std::u16string table_read_; // the table file the records came from
  std::vector<std::u16string> offered_;
  // The sheet list's choices, in its order: made once, read at every change.
  std::vector<sheet_choice> sheets_;
  std::size_t page_ = 0;
  std::u16string printer_;
  // The kept fields that could not be read, for the message once it is up.
  std::vector<std::u16string> unreadable_;
  int dpi_x_ = 0, dpi_y_ = 0;
  printer_media media_; // its paper: the printer's roll's labels
  bool low_[4] = {};
  bool filling_ = false;
  job_guard working_;
  // The run a print job is making, for its answer.
  std::shared_ptr<run_tally> tally_;
  bool printing_labels_ = false;
};
