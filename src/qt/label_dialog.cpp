/*
 * Reads a form of label settings into either a run or a problem, and previews, prints or exports
 * what it reads. Edits lead to refresh(), which builds a label_form from the controls, rereads the
 * chosen list or table file when its name changed, and ends in show_page(), which sets the
 * controls from a label_view. Printing, the test page and the export run as jobs on copies of that
 * state, and the closure a job returns brings its answer back to the window. working_ gives such a
 * job a serial, and an answer whose serial it does not take is dropped. filling_ must be up while
 * code fills fields, or their change signals would start refresh() again.
 */
#include "qt/label_dialog.h"

#include "app/kept_settings.h"
#include "app/label_answer.h"
#include "app/label_view.h"
#include "app/printer_details.h"
#include "messages/label_messages.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/builtin_templates.h"
#include "model/custom_sheet.h"
#include "model/millimetres.h"
#include "model/print_quality.h"
#include "qt/label_jobs.h"
#include "qt/label_preview.h"
#include "qt/lazy_print.h"
#include "qt/settings_store.h"
#include "qt/symbol_files.h"
#include "qt/system_locale.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

QString qs(const char16_t* s) { return QString::fromUtf16(s); }
QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }

// Called from inside a job while its document is composed, with the printer the job really goes
// to, which can differ from printer_. It opens a settings_store of its own, so the job touches no
// member of the dialog.
calibration kept_calibration(const std::string& printer) {
  return kept_settings::read_calibration(settings_store(), printer).shift;
}

// Cancelling gives an empty string, which export_pdf() takes as nothing to do; the two choosers
// below follow the same rule with browse_table() and browse_list().
QString file_for_export(QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, qs(texts::labels_export_title), QString(),
                                      qs(texts::filter_pdf));
}

QString file_for_table(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, qs(texts::labels_table_title), QString(),
                                      qs(texts::filter_table));
}

QString file_for_list(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, qs(texts::labels_list_title), QString(),
                                      qs(texts::filter_text));
}

// The system's print dialog: a printer, the copies, or a file.
std::optional<print_target> printer_for_labels(QWidget* parent) {
  // Filled by the callback while exec() runs. If the callback is not called, or no dialog could be
  // made, it stays empty and print_to() prints nothing.
  std::optional<print_target> chosen;
  const std::unique_ptr<QDialog> dialog(
      lazy_print::print_dialog(parent, [&chosen](const print_target& t) { chosen = t; }));
  if (dialog)
    dialog->exec();
  return chosen;
}

QPushButton* button(const char16_t* text, const char* name) {
  auto* b = new QPushButton(qs(text));
  b->setObjectName(name);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field would
  // then press one of them.
  b->setAutoDefault(false);
  return b;
}

QLineEdit* field(const char* name, const QString& placeholder = {}) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  e->setPlaceholderText(placeholder);
  return e;
}

// Marks text as a problem or a low value. The text is escaped before the tags go round it, so a
// "<" typed by the user shows as a character and is not read as markup.
QString low(const QString& text) {
  return QStringLiteral("<span style=\"color:#B00000\">") + text.toHtmlEscaped() +
         QStringLiteral("</span>");
}

// The paper a job asks of its queue: the printer's roll is on the
// queue's own labels already.
std::string media_for(const label_template& sheet) {
  // The empty name does double duty: print_labels() and print_test_page() set own_media from it,
  // which in turn chooses the way the document is submitted.
  return sheet.name == printer_roll().name ? std::string() : paper_name(sheet);
}

// The sheet as the queue takes it: the printer's roll on the labels the
// queue says it holds (another than the one found first, after "Stampa
// su…"); any other sheet as it is.
label_template sheet_on(const label_template& sheet, const printer_media& media) {
  // When printer_roll_on() finds no roll in what the queue reports, the roll already in the run is
  // used unchanged.
  if (sheet.name == printer_roll().name)
    if (const std::optional<label_template> roll = printer_roll_on(media))
      return *roll;
  return sheet;
}

} // namespace

// The order matters: build() makes the controls, fill_fields() needs them, and refresh() reads
// what was filled in. The printer look-up starts last, so its answer finds a complete dialog. An
// empty submit or find is replaced by the lazy_print one.
label_dialog::label_dialog(QWidget* parent, const std::u16string& window_text,
                           const symbol_options& window_options, submitter submit, finder find)
    : QDialog(parent), window_text_(window_text),
      submit_(submit
                  ? std::move(submit)
                  : submitter([](const print_job::media_document_maker& make,
                                 const print_target& target) {
                      // Only a job on the queue's own labels, and not to a file, passes the
                      // queue's media to the maker. The other way wraps the maker and hands it
                      // empty media.
                      if (target.own_media && target.file.empty())
                        return lazy_print::submit_on_media(make, target);
                      return lazy_print::submit_document(
                          [&make](const std::string& printer, int dpi_x, int dpi_y,
                                  const byte_sink& out) { make(printer, dpi_x, dpi_y, {}, out); },
                          target);
                    })),
      find_(find ? std::move(find) : finder([](const std::string& printer) {
        return lazy_print::find_printer(printer);
      })),
      choose_export_(file_for_export), choose_list_(file_for_list), choose_table_(file_for_table),
      choose_printer_(printer_for_labels), jobs_(new label_jobs(this)) {
  setObjectName("label_dialog");
  setWindowTitle(qs(texts::labels_title));
  build();
  const kept_settings::form_reading kept =
      kept_settings::read_form(settings_store(), window_options);
  // filling_ silences the change handlers during this call, so the single refresh() after it reads
  // the form once instead of once for each field.
  fill_fields(kept.form);
  refresh();
  // Once the dialog is up, not before it.
  if (!kept.unreadable.empty())
    QTimer::singleShot(
        0, this, [this, which = kept.unreadable] { say(messages::labels_unreadable(which)); });
  // The default queue and its dots, asked in the background.
  printer_line_->setText(qs(messages::printer_looking()));
  // The printer is shown from the start: printing is loaded now, on this
  // thread rather than the job's (a plugin that cannot be loaded is told
  // on the printer's line).
  lazy_print::load();
  // The empty name asks for the default printer. find_ is copied into the job, and the dialog
  // itself is used only in the closure the job returns.
  jobs_->start([find = find_, this] {
    const print_result r = find(std::string());
    return std::function<void()>([this, r] { printer_found(r); });
  });
}

label_dialog::~label_dialog() = default;

// Controls come first, then layouts, then connections. Values set on the way, such as window_text_
// in text_, therefore start no handler. Controls are made without a parent and get one when their
// layout is installed on the dialog.
void label_dialog::build() {
  sheet_ = new QComboBox;
  sheet_->setObjectName("sheet");
  // Each line carries its sheet's name as item data, which form() reads back. fill_fields()
  // selects by index instead, so the lines must stay in the order of sheet_choices().
  for (const sheet_choice& c : sheet_choices())
    sheet_->addItem(qs(c.line), QString::fromStdString(c.sheet));
  QFont fixed = sheet_->font();
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFamily(QStringLiteral("monospace"));
  sheet_->setFont(fixed);
  // Its lines in full in the list, but not the dialog's width: at 150 %
  // they made it wider than a 1600-pixel screen.
  sheet_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  sheet_->setMinimumContentsLength(32);
  sheet_->view()->setMinimumWidth(sheet_->view()->sizeHintForColumn(0) + 24);
  custom_ = field("custom", QString::fromUtf16(u"A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1"));
  custom_->setToolTip(qs(messages::custom_sheet_form()));

  from_copies_ = new QRadioButton(qs(texts::labels_copies));
  from_copies_->setObjectName("from_copies");
  from_list_ = new QRadioButton(qs(texts::labels_list));
  from_list_->setObjectName("from_list");
  from_series_ = new QRadioButton(qs(texts::labels_series));
  from_series_->setObjectName("from_series");
  from_table_ = new QRadioButton(qs(texts::labels_table));
  from_table_->setObjectName("from_table");
  // The button ids are the label_source values themselves: form() casts the checked id back and
  // fill_fields() looks a button up by it. A new source needs its button added here.
  sources_ = new QButtonGroup(this);
  sources_->addButton(from_copies_, int(label_source::copies));
  sources_->addButton(from_list_, int(label_source::list));
  sources_->addButton(from_series_, int(label_source::series));
  sources_->addButton(from_table_, int(label_source::table));
  text_ = field("text");
  text_->setText(qs(window_text_));
  copies_ = field("copies");
  fill_ = new QCheckBox(qs(texts::labels_fill));
  fill_->setObjectName("fill");
  list_ = field("list");
  browse_ = button(texts::labels_browse, "browse");
  table_ = field("table");
  table_browse_ = button(texts::labels_table_browse, "table_browse");
  fields_ = new QLabel;
  fields_->setObjectName("fields");
  fields_->setWordWrap(true);
  fields_->setTextFormat(Qt::PlainText);
  const auto template_field = [](const char* name, const QString& placeholder) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(true);
    // Text typed and confirmed with Enter is not added to the list, whose entries belong to
    // offer_choices().
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setPlaceholderText(placeholder);
    return c;
  };
  code_ = template_field("code", QString());
  // The names here and the boxes named in offer_choices() are written out for three lines, so both
  // have to follow a change of most_lines.
  for (std::size_t i = 0; i < table_bounds::most_lines; ++i)
    lines_[i] = template_field(i == 0 ? "line1" : i == 1 ? "line2" : "line3", QString());
  series_ = field("series", QStringLiteral("ART-{0001}"));
  count_ = field("count");
  step_ = field("step");
  start_ = field("start");
  x_ = field("x", qs(messages::decimal(millimetres::of_twips(code39::narrow_width), 3)));
  height_ = field("height");
  caption_ = new QCheckBox(qs(texts::labels_caption));
  caption_->setObjectName("caption");
  check_ = new QCheckBox(qs(texts::labels_check));
  check_->setObjectName("check");
  printer_line_ = new QLabel;
  printer_line_->setObjectName("printer_line");
  printer_line_->setWordWrap(true);
  right_ = field("right", QStringLiteral("0"));
  down_ = field("down", QStringLiteral("0"));
  right_->setEnabled(false);
  down_->setEnabled(false);

  auto* form = new QFormLayout;
  const auto labelled = [form](const char16_t* text, QWidget* w) {
    auto* l = new QLabel(qs(text));
    l->setBuddy(w);
    form->addRow(l, w);
  };
  labelled(texts::labels_sheet, sheet_);
  labelled(texts::labels_custom, custom_);
  auto* copies_row = new QHBoxLayout;
  copies_row->addWidget(copies_);
  copies_row->addWidget(fill_);
  form->addRow(from_copies_, copies_row);
  labelled(texts::labels_text, text_);
  auto* list_row = new QHBoxLayout;
  list_row->addWidget(list_);
  list_row->addWidget(browse_);
  form->addRow(from_list_, list_row);
  form->addRow(from_series_, series_);
  labelled(texts::labels_count, count_);
  labelled(texts::labels_step, step_);
  auto* table_row = new QHBoxLayout;
  table_row->addWidget(table_);
  table_row->addWidget(table_browse_);
  form->addRow(from_table_, table_row);
  form->addRow(fields_);
  labelled(texts::labels_code, code_);
  for (std::size_t i = 0; i < table_bounds::most_lines; ++i)
    labelled(texts::labels_lines[i], lines_[i]);
  labelled(texts::labels_start, start_);
  labelled(texts::labels_x, x_);
  labelled(texts::labels_height, height_);
  form->addRow(caption_);
  form->addRow(check_);

  preview_ = new label_preview;
  preview_->setObjectName("preview");
  previous_ = button(texts::labels_previous, "previous");
  next_ = button(texts::labels_next, "next");
  page_line_ = new QLabel;
  page_line_->setObjectName("page_line");
  page_line_->setAlignment(Qt::AlignCenter);
  quality_ = new QLabel;
  quality_->setObjectName("quality");
  quality_->setTextFormat(Qt::RichText);
  quality_->setWordWrap(true);
  status_ = new QLabel;
  status_->setObjectName("status");
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* pages_row = new QHBoxLayout;
  pages_row->addWidget(previous_);
  pages_row->addWidget(page_line_, 1);
  pages_row->addWidget(next_);
  auto* right_side = new QVBoxLayout;
  right_side->addWidget(preview_, 1);
  right_side->addLayout(pages_row);
  right_side->addWidget(quality_);
  // The printer and its calibration under the preview: the form with the
  // table's rows stays within a screen's height.
  auto* calibration = new QFormLayout;
  calibration->addRow(printer_line_);
  for (const auto& [text, w] :
       {std::pair{texts::labels_right, right_}, std::pair{texts::labels_down, down_}}) {
    auto* l = new QLabel(qs(text));
    l->setBuddy(w);
    calibration->addRow(l, w);
  }
  right_side->addLayout(calibration);

  auto* top = new QHBoxLayout;
  top->addLayout(form, 4);
  top->addLayout(right_side, 5);

  print_ = button(texts::labels_print, "print");
  print_to_ = button(texts::labels_print_to, "print_to");
  export_ = button(texts::labels_export, "export");
  test_page_ = button(texts::labels_test_page, "test_page");
  QPushButton* close = button(texts::labels_close, "close");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {print_, print_to_, export_, test_page_})
    buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(close);

  // The status at a height of its own, scrolled when it holds more: the
  // preview kept its size whatever the lines said.
  auto* status_area = new QScrollArea;
  status_area->setObjectName("status_area");
  status_area->setWidget(status_);
  status_area->setWidgetResizable(true);
  status_area->setFrameShape(QFrame::NoFrame);
  status_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for five lines of text and 4 pixels more: with a line spacing of 16 pixels that is 16 * 5
  // + 4 = 84.
  status_area->setFixedHeight(status_->fontMetrics().lineSpacing() * 5 + 4);

  auto* all = new QVBoxLayout(this);
  all->addLayout(top, 1);
  all->addWidget(status_area);
  all->addLayout(buttons);
  // Within the screen it opens on, at any scale.
  QSize size(1040, 700);
  // At most 95 % of the free screen area, each side on its own: a free area of 1024 x 768 allows
  // 973 x 730, so 1040 x 700 becomes 973 x 700.
  if (const QScreen* on = screen())
    size = size.boundedTo(on->availableGeometry().size() * 0.95);
  resize(size);

  // The common handler for edits. It stands still while filling_ is set, because then code and not
  // the user is changing the fields.
  const auto changed = [this] {
    if (!filling_)
      refresh();
  };
  connect(sheet_, &QComboBox::currentIndexChanged, this, changed);
  for (QLineEdit* e :
       {text_, custom_, copies_, list_, table_, series_, count_, step_, start_, x_, height_})
    connect(e, &QLineEdit::textChanged, this, changed);
  // editTextChanged comes both from typing and from picking an entry, so one connection covers the
  // two.
  connect(code_, &QComboBox::editTextChanged, this, changed);
  for (QComboBox* c : lines_)
    connect(c, &QComboBox::editTextChanged, this, changed);
  connect(table_browse_, &QPushButton::clicked, this, &label_dialog::browse_table);
  // idClicked follows a user's click, not setChecked(), so code that checks one of these buttons
  // has to call refresh() itself, as browse_list() and browse_table() do.
  connect(sources_, &QButtonGroup::idClicked, this, changed);
  for (QCheckBox* c : {fill_, caption_, check_})
    connect(c, &QCheckBox::toggled, this, changed);
  connect(browse_, &QPushButton::clicked, this, &label_dialog::browse_list);
  // editingFinished comes on Enter or when the focus leaves, so a half-typed number is not judged
  // at each key.
  connect(right_, &QLineEdit::editingFinished, this, &label_dialog::calibration_edited);
  connect(down_, &QLineEdit::editingFinished, this, &label_dialog::calibration_edited);
  // Only the field is set here; its textChanged signal then brings the refresh and the new
  // preview.
  connect(preview_, &label_preview::label_clicked, this,
          [this](int position) { start_->setText(QString::number(position)); });
  connect(previous_, &QPushButton::clicked, this, [this] {
    if (page_ > 0)
      show_page(page_ - 1);
  });
  // No upper limit is tested here. show_page() stores the page view_of() answers with, and the
  // button is enabled by that same view.
  connect(next_, &QPushButton::clicked, this, [this] { show_page(page_ + 1); });
  connect(print_, &QPushButton::clicked, this, [this] { print_labels(print_target{}); });
  connect(print_to_, &QPushButton::clicked, this, &label_dialog::print_to);
  connect(export_, &QPushButton::clicked, this, &label_dialog::export_pdf);
  connect(test_page_, &QPushButton::clicked, this, &label_dialog::print_test_page);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// text_ is not filled here because label_form does not carry it: it starts from the window's text,
// and refresh() hands it to read_form() separately.
void label_dialog::fill_fields(const label_form& f) {
  filling_ = true;
  sheet_->setCurrentIndex(int(sheet_choice_of(f)));
  custom_->setText(qs(f.custom));
  // button() gives null for an id that was not added in build(), so f.source must be one of the
  // four sources there.
  sources_->button(int(f.source))->setChecked(true);
  copies_->setText(qs(f.copies));
  fill_->setChecked(f.fill);
  list_->setText(qs(f.list));
  table_->setText(qs(f.table));
  code_->setEditText(qs(f.code));
  for (std::size_t i = 0; i < table_bounds::most_lines; ++i)
    lines_[i]->setEditText(qs(f.lines[i]));
  series_->setText(qs(f.series));
  count_->setText(qs(f.count));
  step_->setText(qs(f.step));
  start_->setText(qs(f.start));
  x_->setText(qs(f.x));
  height_->setText(qs(f.height));
  caption_->setChecked(f.options.caption);
  check_->setChecked(f.options.check_character);
  filling_ = false;
}

// Takes the fields just as they stand, with numbers still as text. Judging them is left to
// read_form(), so a form that does not read can still be kept and shown again.
label_form label_dialog::form() const {
  label_form f;
  f.sheet = sheet_->currentData().toString().toStdString();
  f.custom = custom_->text().toStdU16String();
  // checkedId() is -1 when no button is checked; max() turns that into 0, so the cast never gets a
  // negative number.
  f.source = label_source(std::max(0, sources_->checkedId()));
  f.copies = copies_->text().toStdU16String();
  f.fill = fill_->isChecked();
  f.list = list_->text().toStdU16String();
  f.table = table_->text().toStdU16String();
  f.code = code_->currentText().toStdU16String();
  for (std::size_t i = 0; i < table_bounds::most_lines; ++i)
    f.lines[i] = lines_[i]->currentText().toStdU16String();
  f.series = series_->text().toStdU16String();
  f.count = count_->text().toStdU16String();
  f.step = step_->text().toStdU16String();
  f.start = start_->text().toStdU16String();
  f.x = x_->text().toStdU16String();
  f.height = height_->text().toStdU16String();
  f.options.caption = caption_->isChecked();
  f.options.check_character = check_->isChecked();
  return f;
}

// Counts every job, the printer look-up included. working_.busy() is narrower: the look-up does
// not call working_.start(), so it does not count there.
bool label_dialog::busy() const { return jobs_->running() > 0; }

void label_dialog::read_list() {
  const std::u16string name = list_->text().toStdU16String();
  // The name is noted before the file is opened, and stays noted if that fails. refresh() compares
  // against it, so a missing file is not tried again at every edit of another field. An empty
  // list_texts_ means nothing was read.
  list_read_ = name;
  list_texts_.reset();
  QFile file(qs(name));
  if (name.empty() || !file.open(QIODevice::ReadOnly))
    return;
  const QByteArray bytes = file.readAll();
  list_texts_ = list_texts(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void label_dialog::browse_list() {
  const QString path = choose_list_(this);
  if (path.isEmpty())
    return;
  // The source is checked before the path is set, because setText() can already start a refresh(),
  // which looks at the list file only when the list is the source.
  from_list_->setChecked(true);
  list_->setText(path);
  // Read even if the name is unchanged: choosing the same file again is how a list edited on disk
  // is picked up, since refresh() alone goes by the name.
  read_list();
  refresh();
}

// Works as read_list() does: table_read_ records the attempt, successful or not, and an empty
// table_file_ means there is no table to use.
void label_dialog::read_table() {
  const std::u16string name = table_->text().toStdU16String();
  table_read_ = name;
  table_file_.reset();
  QFile file(qs(name));
  if (name.empty() || !file.open(QIODevice::ReadOnly))
    return;
  const QByteArray bytes = file.readAll();
  table_file_ = read_table_file(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void label_dialog::browse_table() {
  const QString path = choose_table_(this);
  if (path.isEmpty())
    return;
  // The same order as in browse_list(), for the same reason: the refresh() that setText() may
  // start must already see the table as the source.
  from_table_->setChecked(true);
  table_->setText(path);
  read_table();
  refresh();
}

// Runs on each show_page(), so it leaves the boxes alone while the choices are the same.
// Rebuilding them changes their text for a moment; without filling_ that would call refresh() from
// within a refresh().
void label_dialog::offer_choices(const std::vector<std::u16string>& choices) {
  if (choices == offered_)
    return;
  offered_ = choices;
  const bool was_filling = filling_;
  filling_ = true;
  for (QComboBox* c : {code_, lines_[0], lines_[1], lines_[2]}) {
    // clear() empties the edit field and adding entries can put the first one in it, so the typed
    // text is saved here and set again after the list is full.
    const QString typed = c->currentText();
    c->clear();
    for (const std::u16string& choice : choices)
      c->addItem(qs(choice));
    c->setEditText(typed);
  }
  // Restored, not simply lowered, so that a caller which had already raised the flag keeps it.
  filling_ = was_filling;
}

// Rebuilds reading_ from the controls. Files are reread first, because read_form() works on the
// contents held in list_texts_ and table_file_ and not on the names.
void label_dialog::refresh() {
  const label_form f = form();
  if (f.source == label_source::list && list_read_ != f.list)
    read_list();
  if (f.source == label_source::table && table_read_ != f.table)
    read_table();
  reading_ = read_form(f, text_->text().toStdU16String(), list_texts_, table_file_, media_);
  // The general problem gives way to one naming the file only if a name was typed, nothing was
  // read and no such file exists. For a file that exists, the problem from read_form() stands.
  if (!reading_.run && f.source == label_source::list && !f.list.empty() && !list_texts_ &&
      !QFile::exists(qs(f.list)))
    reading_.problem = messages::list_unreadable(f.list);
  if (!reading_.run && f.source == label_source::table && !f.table.empty() && !table_file_ &&
      !QFile::exists(qs(f.table)))
    reading_.problem = messages::table_unreadable(f.table);
  show_page(page_);
}

// Works out the whole state in one label_view and then copies it to the controls. It does not
// reread files or change reading_, so turning a page or starting a job can call it alone.
void label_dialog::show_page(std::size_t page) {
  const label_view v = view_of({form(), reading_, page, dpi_x_, dpi_y_, !printer_.empty(),
                                working_.busy(), upper_by_system_locale, media_});
  // The view may settle on another page than the one asked for, for instance when an edit leaves
  // fewer pages, so its answer is what is kept.
  page_ = v.page;
  custom_->setEnabled(v.custom);
  copies_->setEnabled(v.copies);
  fill_->setEnabled(v.fill);
  list_->setEnabled(v.list);
  text_->setEnabled(v.text);
  table_->setEnabled(v.table);
  code_->setEnabled(v.table);
  for (QComboBox* c : lines_)
    c->setEnabled(v.table);
  fields_->setText(qs(v.fields_line));
  // Under filling_, so the edit fields are refilled here without starting another refresh().
  offer_choices(v.choices);
  for (QLineEdit* e : {series_, count_, step_})
    e->setEnabled(v.series);
  for (QPushButton* b : {print_, print_to_, export_})
    b->setEnabled(v.print);
  test_page_->setEnabled(v.test_page);
  // The focus moved before a page turner greys: Qt would hand it on down
  // the chain, to Stampa.
  const page_turner focused = previous_->hasFocus() ? page_turner::previous
                              : next_->hasFocus()   ? page_turner::next
                                                    : page_turner::none;
  if (const page_turner to = focus_from(focused, v); to != focused) {
    QWidget* taking = to == page_turner::previous ? previous_
                      : to == page_turner::next   ? static_cast<QWidget*>(next_)
                                                  : sheet_;
    // A disabled widget cannot take the focus, so it is enabled first. If it is a page turner, the
    // two lines after this block set it to what the view says.
    taking->setEnabled(true);
    taking->setFocus(Qt::TabFocusReason);
  }
  previous_->setEnabled(v.previous);
  next_->setEnabled(v.next);
  right_->setEnabled(v.calibration);
  down_->setEnabled(v.calibration);
  // An empty hint leaves the last one standing instead of blanking the field.
  if (!v.height_hint.empty())
    height_->setPlaceholderText(qs(v.height_hint));
  code_->lineEdit()->setPlaceholderText(qs(v.code_hint));
  if (v.sheet)
    preview_->show_page(*v.sheet, v.shown, v.used);
  else
    preview_->show_no_sheet(qs(v.no_sheet));
  page_line_->setText(qs(v.page_line));
  QStringList lines;
  // quality_ shows rich text, so both branches escape: low() does it itself, the other one here.
  for (const messages::quality_line& l : v.quality)
    lines << (l.low ? low(qs(l.text)) : qs(l.text).toHtmlEscaped());
  quality_->setText(lines.join(QStringLiteral("<br>")));
  // Line breaks are replaced after escaping; the other way round the <br> tags would be escaped
  // too and show as text.
  status_->setText(v.problem ? low(qs(v.status))
                             : qs(v.status).toHtmlEscaped().replace('\n', QStringLiteral("<br>")));
}

// Serves the first look-up and, through show_answer(), a job that went to another printer. The
// line is shown even when no printer was found, but the members change only when one was.
void label_dialog::printer_found(const print_result& r) {
  const printer_details d =
      printer_details::of(r.outcome(), QString::fromStdString(r.printer).toStdU16String(),
                          r.printer, r.dpi_x, r.dpi_y, !printer_.empty(), settings_store());
  if (!d.line.empty())
    printer_line_->setText(qs(d.line));
  if (!d.found)
    return;
  // Name, dots and media are stored together before refresh(), because read_form() and view_of()
  // work from them.
  printer_ = r.printer;
  dpi_x_ = r.dpi_x;
  dpi_y_ = r.dpi_y;
  media_ = r.media;
  // setText() does not raise editingFinished, so showing the kept shift does not count as the user
  // editing it.
  right_->setText(qs(d.right));
  down_->setText(qs(d.down));
  refresh();
  if (!d.say.empty())
    say(d.say);
}

void label_dialog::calibration_edited() { keep_calibration_typed(true); }

// The fields belong to printer_, the printer on the line above them, even if the job about to
// start goes elsewhere. With tell false, a complaint is dropped silently, which done() needs.
void label_dialog::keep_calibration_typed(bool tell) {
  settings_store kept;
  const std::u16string told = take_calibration(kept, printer_, right_->text().toStdU16String(),
                                               down_->text().toStdU16String());
  if (tell && !told.empty())
    say(told);
}

// Shared by both print buttons. refresh() comes first so that the run matches the controls, and
// without a run the reason is told and nothing is sent.
void label_dialog::print_labels(const print_target& asked) {
  refresh();
  if (!reading_.run) {
    say(reading_.problem);
    return;
  }
  // Must come before the job starts: the job reads the shift from the settings through
  // kept_calibration(), not from the fields.
  calibration_edited();
  keep();
  print_target target = asked;
  // A copy, because reading_ is replaced by the next edit, which may come while the job is still
  // composing.
  const label_run run = *reading_.run;
  target.media = media_for(run.sheet);
  target.own_media = target.media.empty();
  target.unscaled = true;
  const unsigned serial = working_.start();
  show_working();
  jobs_->start([submit = submit_, run, target, serial, this] {
    // Shared between the page maker, which fills it, and the closure returned below, which reports
    // it. It is emptied whenever the maker is called, so 3 pages composed twice still count as 3
    // and not 6.
    auto tally = std::make_shared<run_tally>();
    const print_result r = submit(
        [run, tally](const std::string& printer, int dpi_x, int dpi_y, const printer_media& media,
                     const byte_sink& out) {
          *tally = {};
          label_run on = run;
          on.sheet = sheet_on(run.sheet, media);
          // A file is a PDF: exact millimetres, never moved.
          const bool file = printer.empty();
          // Dots and shift are those of the printer named in this call, not dpi_x_, dpi_y_ and
          // printer_, which describe the printer shown in the dialog.
          write_run_pdf(on, file ? label_medium::pdf() : printer_medium(dpi_x, dpi_y),
                        file ? calibration{} : kept_calibration(printer), upper_by_system_locale,
                        out, [&](const label_page& page) { tally->add(page, on.texts.source); });
        },
        target);
    return std::function<void()>(
        [this, serial, r, tally] { job_answered(serial, r, *tally, true); });
  });
}

void label_dialog::print_to() {
  const std::optional<print_target> target = choose_printer_(this);
  if (target)
    print_labels(*target);
}

// Needs only a sheet, not a full run, so it can print while the text or the list is still missing.
// The answer goes back with an empty tally and labels false, as no labels were printed.
void label_dialog::print_test_page() {
  refresh();
  const std::optional<label_template> sheet = sheet_of(form(), media_);
  if (!sheet) {
    say(reading_.problem);
    return;
  }
  calibration_edited();
  keep();
  print_target target;
  target.media = media_for(*sheet);
  target.own_media = target.media.empty();
  target.unscaled = true;
  const unsigned serial = working_.start();
  show_working();
  jobs_->start([submit = submit_, sheet = *sheet, target, serial, this] {
    const print_result r = submit(
        [sheet](const std::string& printer, int dpi_x, int dpi_y, const printer_media& media,
                const byte_sink& out) {
          write_test_page_pdf(sheet_on(sheet, media), printer_medium(dpi_x, dpi_y),
                              kept_calibration(printer), out);
        },
        target);
    return std::function<void()>(
        [this, serial, r] { job_answered(serial, r, run_tally{}, false); });
  });
}

// Takes no calibration, unlike printing: the shift passed to write_run_pdf() is zero, so the typed
// one need not be stored first.
void label_dialog::export_pdf() {
  refresh();
  if (!reading_.run) {
    say(reading_.problem);
    return;
  }
  QString path = choose_export_(this);
  if (path.isEmpty())
    return;
  // The ending is added only where it is missing, whatever its case: "labels" becomes
  // "labels.pdf", while "labels.PDF" stays.
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    path += QStringLiteral(".pdf");
  keep();
  const label_run run = *reading_.run;
  const unsigned serial = working_.start();
  show_working();
  // The pages go to the file piece by piece as they are composed, and commit() ends the writing.
  // The text it returns is what the answer is made from.
  jobs_->start([run, path, serial, this] {
    run_tally tally;
    const std::unique_ptr<file_sink> file = symbol_files::streamed(path);
    write_run_pdf(
        run, label_medium::pdf(), {}, upper_by_system_locale,
        [&](std::string_view bytes) { file->append(bytes); },
        [&](const label_page& page) { tally.add(page, run.texts.source); });
    const std::u16string why = file->commit();
    return std::function<void()>([this, serial, why, tally] {
      if (!working_.take(serial))
        return;
      show_working();
      show_answer(label_answer::of_export(why, tally), print_result{});
    });
  });
}

// The serial is taken before show_working(), which asks working_ whether the dialog is still busy
// and sets the cursor and the buttons by that.
void label_dialog::job_answered(unsigned serial, const print_result& r, const run_tally& tally,
                                bool labels) {
  if (!working_.take(serial))
    return;
  show_working();
  // True only for a named printer other than the one shown: with "A" on the line, a job to "B"
  // counts as a change, while a file, having no printer name, does not.
  show_answer(label_answer::of_print(r.outcome(), tally, labels,
                                     !r.printer.empty() && r.printer != printer_),
              r);
}

void label_dialog::show_answer(const label_answer& a, const print_result& r) {
  // The old name is cleared first, so printer_found() treats the new printer as it would the first
  // one found.
  if (a.printer_changed) {
    printer_.clear();
    printer_found(r);
  }
  // Set after printer_found() and show_working(), since both end in show_page(), which writes
  // status_ itself. The answer stays until the next such call.
  if (!a.status.empty())
    status_->setText(qs(a.status).toHtmlEscaped().replace('\n', QStringLiteral("<br>")));
  if (!a.say.empty())
    say(a.say);
}

// Called whenever working_ changes. The page is shown again because the view takes working_.busy()
// into account.
void label_dialog::show_working() {
  if (working_.busy())
    setCursor(Qt::BusyCursor);
  else
    unsetCursor();
  show_page(page_);
}

void label_dialog::keep() const {
  settings_store kept;
  kept_settings::keep_form(kept, form());
}

// The Close button, Escape and the window's own close all go through reject() and so end here.
void label_dialog::done(int result) {
  // The calibration typed is kept as the form is, however the dialog
  // closes; one that does not read was said when its field was left, and
  // a message now would stand over a closed dialog.
  keep_calibration_typed(false);
  keep();
  QDialog::done(result);
}

// open() returns at once, so callers go on before the user has answered. The box deletes itself
// when closed, and no pointer to it is kept.
void label_dialog::say(const std::u16string& text) {
  auto* box =
      new QMessageBox(QMessageBox::Warning, qs(texts::caption), qs(text), QMessageBox::Ok, this);
  box->setObjectName("message");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}
