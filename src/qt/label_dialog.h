#pragma once

#include "app/job_guard.h"
#include "app/label_answer.h"
#include "app/label_form.h"
#include "qt/print_job.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class label_jobs;
class label_preview;

// File > "Etichette…": a sheet of labels from the window's text, a list or
// a series, previewed page by page, printed on the printer's whole dots
// (moved back by that printer's calibration) or exported as a PDF in exact
// millimetres. What it last used is kept.
class label_dialog : public QDialog {
  Q_OBJECT

public:
  // What takes a document to its printer: print_job::submit_document, or
  // submit_on_media for a target on its queue's own media, on a thread of
  // its own. The document gets the media when the queue said it. Tests
  // take the document through the same path.
  using submitter =
      std::function<print_result(const print_job::media_document_maker&, const print_target&)>;
  // Where the queue's name and resolution come from: print_job::find_printer.
  using finder = std::function<print_result(const std::string& printer)>;
  // The PDF's name for "Esporta PDF…", the list's for "Sfoglia…", the
  // printer for "Stampa su…"; nothing when cancelled.
  using file_chooser = std::function<QString(QWidget* parent)>;
  using printer_chooser = std::function<std::optional<print_target>(QWidget* parent)>;

  // The window's text (for copies) and its Opzioni (until the dialog has
  // kept choices of its own).
  label_dialog(QWidget* parent, const std::u16string& window_text,
               const symbol_options& window_options, submitter submit = {}, finder find = {});
  ~label_dialog() override;

  void set_export_chooser(file_chooser choose) { choose_export_ = std::move(choose); }
  void set_list_chooser(file_chooser choose) { choose_list_ = std::move(choose); }
  void set_table_chooser(file_chooser choose) { choose_table_ = std::move(choose); }
  void set_printer_chooser(printer_chooser choose) { choose_printer_ = std::move(choose); }

  // The fields as they are now, and the run they make.
  label_form form() const;
  const form_reading& reading() const { return reading_; }
  // Jobs on their way: a print, a PDF, a printer asked.
  bool busy() const;
  // The printer the details and the calibration are for, once known.
  const std::string& printer() const { return printer_; }

protected:
  void done(int result) override;

private:
  void build();
  void fill_fields(const label_form& f);
  void refresh();
  void show_page(std::size_t page);
  void read_list();
  void browse_list();
  void read_table();
  void browse_table();
  // The templates the code and the lines offer, the typed ones kept.
  void offer_choices(const std::vector<std::u16string>& choices);
  void printer_found(const print_result& r);
  void calibration_edited();
  // Keeps the calibration typed for the printer; tell: say why it is not.
  void keep_calibration_typed(bool tell);
  void print_labels(const print_target& target);
  void print_to();
  void print_test_page();
  void export_pdf();
  void job_answered(unsigned serial, const print_result& r, const run_tally& tally, bool labels);
  void show_working();
  // What a job's answer asks: the printer found again, the status, a message.
  void show_answer(const label_answer& a, const print_result& r);
  void keep() const;
  void say(const std::u16string& text);

  std::u16string window_text_;
  submitter submit_;
  finder find_;
  file_chooser choose_export_, choose_list_, choose_table_;
  printer_chooser choose_printer_;
  label_jobs* jobs_;

  QComboBox* sheet_;
  QLineEdit* custom_;
  QRadioButton* from_copies_;
  QRadioButton* from_list_;
  QRadioButton* from_series_;
  QRadioButton* from_table_;
  QButtonGroup* sources_;
  QLineEdit* text_;
  QLineEdit* copies_;
  QCheckBox* fill_;
  QLineEdit* list_;
  QPushButton* browse_;
  QLineEdit* table_;
  QPushButton* table_browse_;
  QLabel* fields_;
  QComboBox* code_;
  QComboBox* lines_[table_bounds::most_lines];
  QLineEdit* series_;
  QLineEdit* count_;
  QLineEdit* step_;
  QLineEdit* start_;
  QLineEdit* x_;
  QLineEdit* height_;
  QCheckBox* caption_;
  QCheckBox* check_;
  QLabel* printer_line_;
  QLineEdit* right_;
  QLineEdit* down_;
  label_preview* preview_;
  QPushButton* previous_;
  QPushButton* next_;
  QLabel* page_line_;
  QLabel* quality_;
  QLabel* status_;
  QPushButton* print_;
  QPushButton* print_to_;
  QPushButton* export_;
  QPushButton* test_page_;

  form_reading reading_;
  std::optional<label_texts> list_texts_;
  std::u16string list_read_; // the list file the texts came from
  std::optional<table_file> table_file_;
  std::u16string table_read_;
  std::vector<std::u16string> offered_;
  std::size_t page_ = 0;
  std::string printer_; // empty until the default queue is known
  int dpi_x_ = 0, dpi_y_ = 0;
  printer_media media_; // its paper: the printer's roll's labels
  bool filling_ = false;
  job_guard working_; // a print or a PDF on its way: one at a time
};
