/*
 * Runs the modal dialog that lays out bar code labels on sheets, previews them, and prints them or
 * writes them as a PDF. An edit to the form ends in refresh, which gathers the controls into a
 * label_form, reads that into a run or a problem, and has show_page draw the result. Finding the
 * default printer, printing and exporting happen on other threads, which post their answers back
 * to handle as window messages. Two members keep order between these paths: filling_ silences the
 * notices of fields set by code, and working_ holds the dialog to one print or export at a time.
 */
#include "win32/label_dialog.h"

#include "app/kept_settings.h"
#include "app/label_answer.h"
#include "app/label_view.h"
#include "app/printer_details.h"
#include "formats/file_format.h"
#include "messages/label_messages.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/custom_sheet.h"
#include "model/millimetres.h"
#include "model/print_answer.h"
#include "model/print_quality.h"
#include "model/utf8.h"
#include "model/whole_number.h"
#include "win32/common_dialogs.h"
#include "win32/dialog_template.h"
#include "win32/label_printing.h"
#include "win32/print_worker.h"
#include "win32/registry_store.h"
#include "win32/symbol_files.h"
#include "win32/user_locale.h"

#include <algorithm>
#include <commctrl.h>
#include <commdlg.h>
#include <cstring>
#include <vector>

namespace {

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

// Clear of the window's and the Opzioni menu's identifiers.
enum : WORD {
  id_sheet = 300,
  id_custom,
  id_from_copies,
  id_copies,
  id_fill,
  id_from_list,
  id_list,
  id_browse,
  id_from_series,
  id_series,
  id_count,
  id_step,
  id_start,
  id_x,
  id_height,
  id_caption,
  id_check,
  id_printer_line,
  id_right,
  id_down,
  id_preview,
  id_previous,
  id_page_line,
  id_next,
  id_quality, // four lines from here
  // The quality lines take 324 to 327, which puts the status at 328; the colouring in
  // WM_CTLCOLORSTATIC relies on the same run of four.
  id_status = id_quality + 4,
  id_print,
  id_print_to,
  id_export,
  id_test_page,
  // A table as the source, and the copies' text, after the others: the
  // identifiers above stay as they were.
  id_text,
  id_from_table,
  // From here to the last line the identifiers run without a gap, 335 to 341. show_page walks the
  // whole range and offer_choices the part from id_code, so an identifier inserted among them
  // would be swept into those loops.
  id_table,
  id_table_browse,
  id_fields,
  id_code,
  id_line1, // three lines from here
  id_label = 0xFFFF,
};
constexpr WORD button_class = 0x0080, edit_class = 0x0081, static_class = 0x0082,
               combo_class = 0x0085;

// Answers from the dialog's threads, and the wait for a print running out.
constexpr UINT wm_printer_found = WM_APP + 20;
constexpr UINT wm_labels_printed = WM_APP + 21;
constexpr UINT wm_labels_exported = WM_APP + 22;
constexpr UINT_PTR print_timer = 7;

// Kept choices that could not be read, said once the dialog is up.
constexpr UINT wm_kept_unreadable = WM_APP + 23;
// A template chosen from a list: its field holds it only once the
// selection's notice has been handled.
constexpr UINT wm_template_chosen = WM_APP + 24;

// A printer's calibration, by the name its device has.
calibration kept_calibration(const std::u16string& printer) {
  // Called while printing with the name from the print answer, so the shift belongs to the printer
  // that prints, whichever one the dialog shows.
  return kept_settings::read_calibration(registry_store(), utf8::encode(printer)).shift;
}

// Reads a whole file in pieces of 64 KiB. An empty file gives an empty string; nothing comes back
// when the file cannot be opened or a read fails.
std::optional<std::string> file_bytes(const std::u16string& path) {
  HANDLE f = CreateFileW(w(path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE)
    return std::nullopt;
  std::string bytes;
  char buf[65536];
  DWORD got = 0;
  bool ok = true;
  // At the end of the file ReadFile succeeds with no bytes, so the loop ends with ok still true. A
  // failed read ends it with ok false, and the bytes gathered so far are then dropped rather than
  // passed on as a shorter file.
  while ((ok = ReadFile(f, buf, sizeof buf, &got, nullptr)) && got > 0)
    bytes.append(buf, got);
  CloseHandle(f);
  if (!ok)
    return std::nullopt;
  return bytes;
}

// The default printer's name and dots, asked on a thread of its own.
struct printer_info {
  std::u16string name;
  int dpi_x = 0, dpi_y = 0;
  printer_media media;
  bool found = false;
};

// PD_RETURNDEFAULT makes PrintDlg answer for the default printer without showing a dialog, and
// PD_RETURNDC adds the device context measured below. The answer is posted in either case, with
// found left false on failure, so that the dialog can tell the user.
DWORD WINAPI find_default_printer(void* parameter) {
  const HWND reply = static_cast<HWND>(parameter);
  auto info = std::make_unique<printer_info>();
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (PrintDlgW(&pd) && pd.hDC) {
    info->dpi_x = GetDeviceCaps(pd.hDC, LOGPIXELSX);
    info->dpi_y = GetDeviceCaps(pd.hDC, LOGPIXELSY);
    info->media = media_of(pd.hDC);
    if (auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames))) {
      // wDeviceOffset counts characters from the start of the block, not bytes, so the pointer
      // becomes a wchar_t pointer before the offset is added.
      info->name = reinterpret_cast<const char16_t*>(reinterpret_cast<const wchar_t*>(names) +
                                                     names->wDeviceOffset);
      GlobalUnlock(pd.hDevNames);
    }
    info->found = true;
    DeleteDC(pd.hDC);
  }
  // Both handles belong to the caller once PrintDlg has filled them in, and each may be null.
  if (pd.hDevMode)
    GlobalFree(pd.hDevMode);
  if (pd.hDevNames)
    GlobalFree(pd.hDevNames);
  // The message carries the ownership: the window procedure frees the answer when it arrives. If
  // the dialog has closed, the post fails and info frees it here.
  if (PostMessageW(reply, wm_printer_found, 0, reinterpret_cast<LPARAM>(info.get())))
    info.release();
  return 0;
}

// A PDF of the run, on a thread of its own.
struct export_order {
  // A copy of the run, so that edits made in the dialog while the PDF is being written do not
  // reach it.
  label_run run;
  std::u16string path;
  HWND reply;
};
struct export_answer {
  std::u16string why;
  run_tally tally;
};

// Owns the order from its first line, so it is freed on the way out. The PDF goes to the sink
// piece by piece while the second callback adds each reported page to the tally; what commit
// returns travels back as why.
DWORD WINAPI write_export(void* parameter) {
  std::unique_ptr<export_order> o(static_cast<export_order*>(parameter));
  auto a = std::make_unique<export_answer>();
  const std::unique_ptr<file_sink> file = streamed_file_at(o->path);
  write_run_pdf(
      o->run, label_medium::pdf(), {}, upper_by_user_locale,
      [&](std::string_view bytes) { file->append(bytes); },
      [&](const label_page& page) { a->tally.add(page, o->run.texts.source); });
  a->why = file->commit();
  if (PostMessageW(o->reply, wm_labels_exported, 0, reinterpret_cast<LPARAM>(a.get())))
    a.release();
  return 0;
}

// The printer's devmode asked for the sheet's paper, before the document.
void ask_paper_of(HDC dc, const print_order& o, const label_template& sheet) {
  // Without settings, or when they cannot be locked, the context simply keeps the paper it has.
  if (!o.devmode)
    return;
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(o.devmode));
  if (!mode)
    return;
  // A driver's private data follows the public structure, and ResetDC needs both: a dmSize of 220
  // with a dmDriverExtra of 1000 makes 1220 bytes to copy. Working on the copy leaves the order's
  // own settings as they were.
  std::vector<unsigned char> copy(std::size_t(mode->dmSize) + mode->dmDriverExtra);
  std::memcpy(copy.data(), mode, copy.size());
  GlobalUnlock(o.devmode);
  auto* asked = reinterpret_cast<DEVMODEW*>(copy.data());
  ask_paper(*asked, sheet);
  ResetDCW(dc, asked);
}

// The sheet as the printer takes it: the printer's roll on the paper it
// holds, its labels a page each; another sheet on the paper asked for it.
// None, and the answer says why, when a printer's roll finds no paper said.
std::optional<label_template> on_paper_of(HDC dc, const print_order& o, const label_template& sheet,
                                          print_answer* a) {
  // The roll is recognised by its template's name. Its size comes from a->media, so the answer's
  // media must be filled in before this is called.
  if (sheet.name == printer_roll().name) {
    const std::optional<label_template> roll = printer_roll_on(a->media);
    if (!roll)
      a->what = print_outcome::status::media_unknown;
    return roll;
  }
  ask_paper_of(dc, o, sheet);
  return sheet;
}

// An edit control breaks lines only at a carriage return and line feed, so "a\nb" becomes
// "a\r\nb". The input must have bare line feeds, as a carriage return already there would be
// doubled.
std::u16string with_newlines(const std::u16string& s) {
  std::u16string out;
  for (char16_t c : s) {
    if (c == u'\n')
      out += u'\r';
    out += c;
  }
  return out;
}

} // namespace

// Only keeps what it is given; the fields are filled by init, once the dialog box exists.
label_dialog::label_dialog(const std::u16string& window_text, const symbol_options& window_options)
    : window_text_(window_text), window_options_(window_options) {}

// Builds the template and runs the dialog to its end. The call at the bottom returns only after
// EndDialog, which is why self can live on the stack while the dialog procedure holds a pointer to
// it. The preview's class is registered first, because a dialog box with a control of an unknown
// class is not created.
void label_dialog::show(HWND owner, const std::u16string& window_text,
                        const symbol_options& window_options) {
  label_preview::register_class();
  label_dialog self(window_text, window_options);
  dialog_template t;
  // Its height fits a 1080-line screen at 150 %: the calibration goes under
  // the preview, where the page's lines leave room.
  t.header(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 476, 384,
           texts::labels_title);
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  const DWORD label = SS_LEFT;
  // One caption with its edit field. The caption sits 2 units lower so that its text lines up with
  // the field's, and the default width ends the field at 108 + 132 = 240, the right edge of the
  // left column.
  const auto row = [&](short y, WORD id, const char16_t* text, DWORD style = 0, short cx = 132) {
    t.item(label, 7, short(y + 2), 100, 10, id_label, static_class, text);
    t.item(style ? style : edit, 108, y, cx, 13, id, edit_class, u"");
  };
  // A template typed, or a field chosen from the table's.
  const auto template_row = [&](short y, WORD id, const char16_t* text) {
    t.item(label, 7, short(y + 2), 100, 10, id_label, static_class, text);
    // The 120 is the height with the list dropped down; closed, the field is as tall as its font
    // asks.
    t.item(CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 108, y, 132, 120, id,
           combo_class, u"");
  };
  // In tab order, each label before its field: its letter goes to the field.
  t.item(label, 7, 9, 100, 10, id_label, static_class, texts::labels_sheet);
  t.item(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 108, 7, 132, 200, id_sheet, combo_class, u"");
  row(23, id_custom, texts::labels_custom);
  // A click on an automatic radio button clears the others up to the next WS_GROUP, so none of the
  // controls standing between the four source buttons may have that style.
  t.item(BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 7, 39, 100, 13, id_from_copies, button_class,
         texts::labels_copies);
  t.item(edit | ES_NUMBER, 108, 39, 36, 13, id_copies, edit_class, u"");
  t.item(BS_AUTOCHECKBOX | WS_TABSTOP, 148, 39, 92, 13, id_fill, button_class, texts::labels_fill);
  t.item(label, 7, 57, 100, 10, id_label, static_class, texts::labels_text);
  t.item(edit, 108, 55, 132, 13, id_text, edit_class, u"");
  t.item(BS_AUTORADIOBUTTON | WS_TABSTOP, 7, 71, 100, 13, id_from_list, button_class,
         texts::labels_list);
  t.item(edit, 108, 71, 88, 13, id_list, edit_class, u"");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 199, 71, 41, 13, id_browse, button_class,
         texts::labels_browse);
  t.item(BS_AUTORADIOBUTTON | WS_TABSTOP, 7, 87, 100, 13, id_from_series, button_class,
         texts::labels_series);
  t.item(edit, 108, 87, 132, 13, id_series, edit_class, u"");
  t.item(label, 7, 105, 100, 10, id_label, static_class, texts::labels_count);
  t.item(edit, 108, 103, 132, 13, id_count, edit_class, u"");
  row(119, id_step, texts::labels_step);
  // The sources' buttons one group, up to the table's fields.
  t.item(BS_AUTORADIOBUTTON | WS_TABSTOP, 7, 135, 100, 13, id_from_table, button_class,
         texts::labels_table);
  t.item(edit, 108, 135, 88, 13, id_table, edit_class, u"");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 199, 135, 41, 13, id_table_browse, button_class,
         texts::labels_table_browse);
  t.item(SS_LEFT | SS_NOPREFIX | WS_GROUP, 7, 151, 233, 18, id_fields, static_class, u"");
  template_row(171, id_code, texts::labels_code);
  // The three lines land at 187, 203 and 219, and the start row follows at 235: a fourth line
  // would lie on top of it.
  for (std::size_t i = 0; i < table_bounds::most_lines; ++i)
    template_row(short(187 + 16 * i), WORD(id_line1 + i), texts::labels_lines[i]);
  row(235, id_start, texts::labels_start);
  row(251, id_x, texts::labels_x);
  row(267, id_height, texts::labels_height);
  t.item(BS_AUTOCHECKBOX | WS_TABSTOP, 7, 283, 233, 12, id_caption, button_class,
         texts::labels_caption);
  t.item(BS_AUTOCHECKBOX | WS_TABSTOP, 7, 297, 233, 12, id_check, button_class,
         texts::labels_check);
  t.item(WS_BORDER, 248, 7, 221, 226, id_preview,
         reinterpret_cast<const char16_t*>(label_preview::class_name), u"");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 248, 237, 22, 13, id_previous, button_class,
         texts::labels_previous);
  t.item(SS_CENTER | SS_NOPREFIX, 273, 239, 171, 10, id_page_line, static_class, u"");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 447, 237, 22, 13, id_next, button_class, texts::labels_next);
  // The lines stand at 255, 265, 275 and 285, and the printer's line below them begins at 299.
  for (int i = 0; i < 4; ++i)
    t.item(SS_LEFT | SS_NOPREFIX, 248, short(255 + 10 * i), 221, 10, WORD(id_quality + i),
           static_class, u"");
  // The printer and its calibration, under the preview.
  t.item(SS_LEFT | SS_NOPREFIX, 248, 299, 221, 18, id_printer_line, static_class, u"");
  const auto side_row = [&](short y, WORD id, const char16_t* text) {
    t.item(label, 248, short(y + 2), 100, 10, id_label, static_class, text);
    t.item(edit, 349, y, 120, 13, id, edit_class, u"");
  };
  side_row(321, id_right, texts::labels_right);
  side_row(337, id_down, texts::labels_down);
  // Read only, scrolled when its lines are more than it holds.
  t.item(ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, 7, 313, 233, 44, id_status,
         edit_class, u"");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 7, 362, 50, 14, id_print, button_class, texts::labels_print);
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 60, 362, 56, 14, id_print_to, button_class,
         texts::labels_print_to);
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 119, 362, 60, 14, id_export, button_class,
         texts::labels_export);
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 182, 362, 62, 14, id_test_page, button_class,
         texts::labels_test_page);
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 411, 362, 58, 14, IDCANCEL, button_class, texts::labels_close);
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.get(), owner, dialog_proc,
                          reinterpret_cast<LPARAM>(&self));
}

// Ties the window to its object. Messages sent while the controls are being created come before
// WM_INITDIALOG, when no pointer is stored yet, and get the default treatment.
INT_PTR CALLBACK label_dialog::dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<label_dialog*>(lp);
    // Stored before init runs, because filling the fields there already sends WM_COMMAND back
    // through this procedure.
    SetWindowLongPtrW(dlg, DWLP_USER, lp);
    self->dlg_ = dlg;
    self->init();
    // TRUE leaves the system to put the focus on the first control that takes it.
    return TRUE;
  }
  auto* self = reinterpret_cast<label_dialog*>(GetWindowLongPtrW(dlg, DWLP_USER));
  return self ? self->handle(msg, wp, lp) : FALSE;
}

void label_dialog::init() {
  // Needed before the refresh below, which draws a page or a message in it.
  preview_ = std::make_unique<label_preview>(GetDlgItem(dlg_, id_preview));
  // The combo box is made without sorting, so a line's index there is its index in sheets_; form
  // depends on that to turn the selection back into a sheet.
  sheets_ = sheet_choices();
  for (const sheet_choice& c : sheets_)
    SendDlgItemMessageW(dlg_, id_sheet, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(w(c.line.c_str())));
  // The list's lines whole, to their "mm", however narrow the field.
  {
    const HWND sheet = GetDlgItem(dlg_, id_sheet);
    const HDC dc = GetDC(sheet);
    // The text is measured in the combo box's own font, and the context's former font goes back in
    // before the context is released.
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(sheet, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    for (const sheet_choice& c : sheets_) {
      SIZE s{};
      GetTextExtentPoint32W(dc, w(c.line.c_str()), int(c.line.size()), &s);
      widest = std::max(widest, s.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(sheet, dc);
    // Room for the scroll bar and the borders is added to the widest line: 300 pixels of text, a
    // bar of 17 and edges of 2 make 300 + 17 + 8 = 325.
    SendMessageW(sheet, CB_SETDROPPEDWIDTH,
                 WPARAM(widest + GetSystemMetrics(SM_CXVSCROLL) + 4 * GetSystemMetrics(SM_CXEDGE)),
                 0);
  }
  // Setting an edit field sends EN_CHANGE before the call returns. Without the flag, that would
  // run refresh over a form still half empty.
  filling_ = true;
  // The copies' text is taken from the main window at each opening; fill_fields does not touch
  // this field.
  SetDlgItemTextW(dlg_, id_text, w(window_text_.c_str()));
  filling_ = false;
  kept_settings::form_reading kept = kept_settings::read_form(registry_store(), window_options_);
  fill_fields(kept.form);
  unreadable_ = std::move(kept.unreadable);
  if (!unreadable_.empty())
    PostMessageW(dlg_, wm_kept_unreadable, 0, 0);
  SetDlgItemTextW(dlg_, id_printer_line, w(messages::printer_looking().c_str()));
  EnableWindow(GetDlgItem(dlg_, id_right), FALSE);
  EnableWindow(GetDlgItem(dlg_, id_down), FALSE);
  refresh();
  // The dialog is usable before the answer comes as wm_printer_found. Closing the handle does not
  // stop the thread.
  if (HANDLE thread = CreateThread(nullptr, 0, find_default_printer, dlg_, 0, nullptr))
    CloseHandle(thread);
}

// The count given to GetWindowText includes the closing null, so "ABC" needs a buffer of 4, cut
// back to 3 afterwards.
std::u16string label_dialog::text_of(int id) const {
  const HWND h = GetDlgItem(dlg_, id);
  const int n = GetWindowTextLengthW(h);
  std::u16string s(std::size_t(n) + 1, u'\0');
  GetWindowTextW(h, reinterpret_cast<wchar_t*>(s.data()), n + 1);
  s.resize(std::size_t(n));
  return s;
}

// Puts a form into the controls without a refresh, which is left to the caller. filling_ is a
// plain flag and is cleared at the end, so this must not be called from inside another stretch
// that has set it.
void label_dialog::fill_fields(const label_form& f) {
  filling_ = true;
  SendDlgItemMessageW(dlg_, id_sheet, CB_SETCURSEL, sheet_choice_of(f), 0);
  SetDlgItemTextW(dlg_, id_custom, w(f.custom.c_str()));
  for (const auto& [id, source] : {std::pair{id_from_copies, label_source::copies},
                                   std::pair{id_from_list, label_source::list},
                                   std::pair{id_from_series, label_source::series},
                                   std::pair{id_from_table, label_source::table}})
    CheckDlgButton(dlg_, id, f.source == source ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextW(dlg_, id_copies, w(f.copies.c_str()));
  CheckDlgButton(dlg_, id_fill, f.fill ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextW(dlg_, id_list, w(f.list.c_str()));
  SetDlgItemTextW(dlg_, id_table, w(f.table.c_str()));
  SetDlgItemTextW(dlg_, id_code, w(f.code.c_str()));
  for (std::size_t i = 0; i < table_bounds::most_lines; ++i)
    SetDlgItemTextW(dlg_, int(id_line1 + i), w(f.lines[i].c_str()));
  SetDlgItemTextW(dlg_, id_series, w(f.series.c_str()));
  SetDlgItemTextW(dlg_, id_count, w(f.count.c_str()));
  SetDlgItemTextW(dlg_, id_step, w(f.step.c_str()));
  SetDlgItemTextW(dlg_, id_start, w(f.start.c_str()));
  SetDlgItemTextW(dlg_, id_x, w(f.x.c_str()));
  SetDlgItemTextW(dlg_, id_height, w(f.height.c_str()));
  CheckDlgButton(dlg_, id_caption, f.options.caption ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg_, id_check, f.options.check_character ? BST_CHECKED : BST_UNCHECKED);
  filling_ = false;
}

// The reverse of fill_fields: a field added to one must be added to the other, or its setting is
// lost between two openings. The copies' text is not part of the form and is passed to read_form
// separately.
label_form label_dialog::form() const {
  label_form f;
  // With nothing selected the message returns -1, which becomes the largest size_t; it fails the
  // bounds test below and the sheet's name stays empty.
  const auto index = std::size_t(SendDlgItemMessageW(dlg_, id_sheet, CB_GETCURSEL, 0, 0));
  f.sheet = index < sheets_.size() ? sheets_[index].sheet : std::string();
  f.custom = text_of(id_custom);
  // Copies is what remains when none of the other three buttons is checked.
  f.source = IsDlgButtonChecked(dlg_, id_from_list)     ? label_source::list
             : IsDlgButtonChecked(dlg_, id_from_series) ? label_source::series
             : IsDlgButtonChecked(dlg_, id_from_table)  ? label_source::table
                                                        : label_source::copies;
  f.copies = text_of(id_copies);
  f.fill = IsDlgButtonChecked(dlg_, id_fill) == BST_CHECKED;
  f.list = text_of(id_list);
  f.table = text_of(id_table);
  f.code = text_of(id_code);
  for (std::size_t i = 0; i < table_bounds::most_lines; ++i)
    f.lines[i] = text_of(int(id_line1 + i));
  f.series = text_of(id_series);
  f.count = text_of(id_count);
  f.step = text_of(id_step);
  f.start = text_of(id_start);
  f.x = text_of(id_x);
  f.height = text_of(id_height);
  f.options.caption = IsDlgButtonChecked(dlg_, id_caption) == BST_CHECKED;
  f.options.check_character = IsDlgButtonChecked(dlg_, id_check) == BST_CHECKED;
  return f;
}

// Leaves list_texts_ empty when there is no name or the file cannot be read.
void label_dialog::read_list() {
  const std::u16string name = text_of(id_list);
  // Remembered before the file is tried, so a name that fails is not tried again at each edit
  // elsewhere in the form; refresh reads again only when the name differs from this one.
  list_read_ = name;
  list_texts_.reset();
  if (name.empty())
    return;
  if (const std::optional<std::string> bytes = file_bytes(name))
    list_texts_ = list_texts(*bytes);
}

void label_dialog::browse_list() {
  std::u16string filters;
  for (const char16_t* part :
       {texts::filter_text_windows, u"*.txt;*.csv", texts::filter_all_windows, u"*.*"}) {
    filters += part;
    filters += u'\0';
  }
  // The filter list ends with an empty string, so one more null follows the null of the last
  // pattern.
  filters += u'\0';
  const std::optional<std::u16string> path =
      ask_file(dlg_, false, texts::labels_list_title, filters, L"txt");
  if (!path)
    return;
  // Choosing a file also chooses its source. The field's change notice is silenced, so that the
  // file is read once and the form refreshed once, below.
  filling_ = true;
  choose_source(id_from_list);
  SetDlgItemTextW(dlg_, id_list, w(path->c_str()));
  filling_ = false;
  // Called even if the name is the same as before: browsing to the file again takes in what has
  // changed in it since.
  read_list();
  refresh();
}

// CheckDlgButton, unlike a click, does not clear the other buttons of a group, so the four are set
// one by one.
void label_dialog::choose_source(int id) {
  for (int button : {id_from_copies, id_from_list, id_from_series, id_from_table})
    CheckDlgButton(dlg_, button, button == id ? BST_CHECKED : BST_UNCHECKED);
}

// Follows the rule of read_list: the name is noted first, and a file that cannot be read leaves
// table_file_ empty until the name changes or the file is chosen again.
void label_dialog::read_table() {
  const std::u16string name = text_of(id_table);
  table_read_ = name;
  table_file_.reset();
  if (name.empty())
    return;
  if (const std::optional<std::string> bytes = file_bytes(name))
    table_file_ = read_table_file(*bytes);
}

void label_dialog::browse_table() {
  std::u16string filters;
  for (const char16_t* part :
       {texts::filter_table_windows, u"*.csv;*.txt", texts::filter_all_windows, u"*.*"}) {
    filters += part;
    filters += u'\0';
  }
  filters += u'\0';
  const std::optional<std::u16string> path =
      ask_file(dlg_, false, texts::labels_table_title, filters, L"csv");
  if (!path)
    return;
  filling_ = true;
  choose_source(id_from_table);
  SetDlgItemTextW(dlg_, id_table, w(path->c_str()));
  filling_ = false;
  read_table();
  refresh();
}

// Fills the lists of the code field and the three lines with the same choices.
void label_dialog::offer_choices(const std::vector<std::u16string>& choices) {
  // show_page comes here at each keystroke. Refilling unchanged lists would set the text again and
  // move the caret in the field being typed in.
  if (choices == offered_)
    return;
  offered_ = choices;
  filling_ = true;
  for (int id = id_code; id < int(id_line1 + table_bounds::most_lines); ++id) {
    // Emptying the list empties the field too: what was typed stays.
    const std::u16string typed = text_of(id);
    SendDlgItemMessageW(dlg_, id, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& choice : choices)
      SendDlgItemMessageW(dlg_, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w(choice.c_str())));
    SetDlgItemTextW(dlg_, id, w(typed.c_str()));
  }
  filling_ = false;
}

// Brings everything after an edit up to date, in this order: the source's file, the reading of the
// form, the page on view. A file is read only for the source now chosen, and only if its name has
// changed.
void label_dialog::refresh() {
  const label_form f = form();
  if (f.source == label_source::list && list_read_ != f.list)
    read_list();
  if (f.source == label_source::table && table_read_ != f.table)
    read_table();
  reading_ = read_form(f, text_of(id_text), list_texts_, table_file_, media_);
  // A missing file is told apart from one that is there but gave no texts: the message about an
  // unreadable list replaces the problem only when the name leads to no file. Otherwise the
  // reading's own problem stands.
  if (!reading_.run && f.source == label_source::list && !f.list.empty() && !list_texts_ &&
      GetFileAttributesW(w(f.list.c_str())) == INVALID_FILE_ATTRIBUTES)
    reading_.problem = messages::list_unreadable(f.list);
  if (!reading_.run && f.source == label_source::table && !f.table.empty() && !table_file_ &&
      GetFileAttributesW(w(f.table.c_str())) == INVALID_FILE_ATTRIBUTES)
    reading_.problem = messages::table_unreadable(f.table);
  show_page(page_);
}

// Sets the controls from the view of one page. It reads the form again but takes reading_ as the
// last refresh left it, since turning a page or starting a job changes the view and not the
// reading.
void label_dialog::show_page(std::size_t page) {
  const label_view v = view_of({form(), reading_, page, dpi_x_, dpi_y_, !printer_.empty(),
                                working_.busy(), upper_by_user_locale, media_});
  // After an edit page_ may name a page the run no longer has, so the page the view answers with
  // is the one kept.
  page_ = v.page;
  const auto enable = [this](int id, bool on) { EnableWindow(GetDlgItem(dlg_, id), on); };
  enable(id_custom, v.custom);
  enable(id_copies, v.copies);
  enable(id_fill, v.fill);
  enable(id_list, v.list);
  enable(id_text, v.text);
  // The table's browse button is passed over and stays usable under another source, because
  // browsing also selects the table as the source.
  for (int id = id_table; id < int(id_line1 + table_bounds::most_lines); ++id)
    if (id != id_table_browse && id != id_fields)
      enable(id, v.table);
  SetDlgItemTextW(dlg_, id_fields, w(v.fields_line.c_str()));
  offer_choices(v.choices);
  for (int id : {id_series, id_count, id_step})
    enable(id, v.series);
  for (int id : {id_print, id_print_to, id_export})
    enable(id, v.print);
  enable(id_test_page, v.test_page);
  // The focus moved before a page turner greys, which would leave it on
  // nothing, Space then reaching whatever takes it next.
  const HWND focus = GetFocus();
  const page_turner focused = focus == GetDlgItem(dlg_, id_previous) ? page_turner::previous
                              : focus == GetDlgItem(dlg_, id_next)   ? page_turner::next
                                                                     : page_turner::none;
  if (const page_turner to = focus_from(focused, v); to != focused) {
    const int taking = to == page_turner::previous ? id_previous
                       : to == page_turner::next   ? id_next
                                                   : id_sheet;
    // The control about to take the focus may still be grey from the page before, and a disabled
    // window cannot take it.
    enable(taking, true);
    // WM_NEXTDLGCTL rather than SetFocus, so that the dialog box also moves the default button's
    // border; TRUE says that the first parameter is a window.
    SendMessageW(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, taking)), TRUE);
  }
  enable(id_previous, v.previous);
  enable(id_next, v.next);
  enable(id_right, v.calibration);
  enable(id_down, v.calibration);
  // The field's own grey hint, as Qt's placeholder.
  if (!v.height_hint.empty())
    SendDlgItemMessageW(dlg_, id_height, EM_SETCUEBANNER, FALSE,
                        reinterpret_cast<LPARAM>(w(v.height_hint.c_str())));
  SendDlgItemMessageW(dlg_, id_code, CB_SETCUEBANNER, 0,
                      reinterpret_cast<LPARAM>(w(v.code_hint.c_str())));
  if (v.sheet)
    preview_->show_page(*v.sheet, v.shown, v.used);
  else
    preview_->show_no_sheet(v.no_sheet);
  SetDlgItemTextW(dlg_, id_page_line, w(v.page_line.c_str()));
  for (int i = 0; i < 4; ++i) {
    // low_ is set before the text, because the repaint that the new text causes asks for the
    // line's colour and reads low_ then. With two quality lines, the last two are emptied and lose
    // their colour.
    const bool there = std::size_t(i) < v.quality.size();
    low_[i] = there && v.quality[std::size_t(i)].low;
    SetDlgItemTextW(dlg_, id_quality + i, there ? w(v.quality[std::size_t(i)].text.c_str()) : L"");
  }
  // No filling_ is needed: a multiline edit sends no EN_CHANGE when its whole text is set, so this
  // does not start another refresh.
  SetDlgItemTextW(dlg_, id_status, w(with_newlines(v.status).c_str()));
}

// Makes a printer the dialog's own, either the default one at the start or another that has just
// printed. If it was not found, at most the printer's line changes and the printer known before
// stays.
void label_dialog::printer_found(const std::u16string& name, int dpi_x, int dpi_y, bool found,
                                 const printer_media& media) {
  print_outcome outcome;
  if (!found)
    outcome.what = print_outcome::status::no_default_printer;
  const printer_details d = printer_details::of(outcome, name, utf8::encode(name), dpi_x, dpi_y,
                                                !printer_.empty(), registry_store());
  if (!d.line.empty())
    SetDlgItemTextW(dlg_, id_printer_line, w(d.line.c_str()));
  if (!d.found)
    return;
  printer_ = name;
  dpi_x_ = dpi_x;
  dpi_y_ = dpi_y;
  media_ = media;
  filling_ = true;
  SetDlgItemTextW(dlg_, id_right, w(d.right.c_str()));
  SetDlgItemTextW(dlg_, id_down, w(d.down.c_str()));
  filling_ = false;
  // The new media can change the size of a roll, and the new dots the quality lines, so the form
  // is read again before any message appears.
  refresh();
  if (!d.say.empty())
    say(d.say);
}

// The typed shifts are stored under the name of the printer the dialog shows.
void label_dialog::calibration_edited() {
  registry_store kept;
  if (const std::u16string told =
          take_calibration(kept, utf8::encode(printer_), text_of(id_right), text_of(id_down));
      !told.empty())
    say(told);
}

// Starts a print of the labels or of a test page and takes over both handles: they are freed here
// on a refusal, or else pass to the order. Null handles mean that no printer was picked in the
// system's dialog.
void label_dialog::print(HGLOBAL devmode, HGLOBAL devnames, bool test_page) {
  refresh();
  const std::optional<label_template> sheet = sheet_of(form(), media_);
  // A test page needs only a valid sheet, so it can be printed while the texts still have a
  // problem; labels need a complete run.
  if (test_page ? !sheet : !reading_.run) {
    if (devmode)
      GlobalFree(devmode);
    if (devnames)
      GlobalFree(devnames);
    say(reading_.problem);
    return;
  }
  // The calibration is read back from the registry while printing, so what is typed must be stored
  // before the order starts.
  calibration_edited();
  keep();
  auto* order = new print_order{};
  order->devmode = devmode;
  order->devnames = devnames;
  order->reply_to = dlg_;
  order->reply_message = wm_labels_printed;
  // The answer brings this number back, and print_answered uses it to recognise a job whose wait
  // has already run out.
  order->serial = working_.start();
  // A new tally for each job, shared with its paint function. A job that outlasts its wait goes on
  // adding to its own tally and cannot disturb the count of the next one.
  tally_ = std::make_shared<run_tally>();
  printing_labels_ = !test_page;
  if (test_page) {
    // Both paint functions run on the print thread, so they capture copies and the shared tally
    // but never the dialog itself, which may be edited or closed in the meantime.
    order->paint = [sheet = *sheet](HDC dc, const print_order& o, print_answer* a) {
      const std::optional<label_template> on = on_paper_of(dc, o, sheet, a);
      return on && print_test_page_on_dots(dc, *on, kept_calibration(a->printer), a);
    };
  } else {
    order->paint = [run = *reading_.run, tally = tally_](HDC dc, const print_order& o,
                                                         print_answer* a) {
      // The run was read with the media of the printer the dialog knows, while the one now
      // printing may hold other paper. The sheet is therefore settled again here, in a copy, as
      // the captured run is constant.
      label_run on = run;
      const std::optional<label_template> sheet = on_paper_of(dc, o, run.sheet, a);
      if (!sheet)
        return false;
      on.sheet = *sheet;
      return print_labels_on_dots(
          dc, on, kept_calibration(a->printer),
          [&](const label_page& page) { tally->add(page, on.texts.source); }, a);
    };
  }
  if (!start_print(order)) {
    // No answer will come for this job, so it is ended here and no timer is set.
    working_.end();
    say(messages::print_failed());
    return;
  }
  show_working();
  SetTimer(dlg_, print_timer, job_guard::wait_ms, nullptr);
}

void label_dialog::print_to() {
  const printer_choice choice = ask_printer(dlg_);
  if (!choice.chosen) {
    if (choice.no_printer)
      say(messages::no_printer());
    return;
  }
  print(choice.devmode, choice.devnames, false);
}

void label_dialog::print_answered(WPARAM serial, LPARAM answer) {
  // Owned before the serial is checked, so that a late answer is freed as well.
  const std::unique_ptr<print_answer> a(reinterpret_cast<print_answer*>(answer));
  // An answer after the wait ran out: the user has been told already.
  if (!working_.take(unsigned(serial)))
    return;
  KillTimer(dlg_, print_timer);
  show_working();
  // A test page has no labels to count, so an empty tally goes with its answer.
  const bool labels = printing_labels_ && tally_;
  show_answer(label_answer::of_print(*a, labels ? *tally_ : run_tally{}, labels,
                                     !a->printer.empty() && a->printer != printer_),
              *a);
}

// The order matters: printer_found refreshes the form and so rewrites the status field, and the
// answer's own status must come after it to stay visible. For the same reason the callers run
// show_working first.
void label_dialog::show_answer(const label_answer& answer, const print_answer& a) {
  if (answer.printer_changed)
    printer_found(a.printer, a.dpi_x, a.dpi_y, true, a.media);
  if (!answer.status.empty())
    SetDlgItemTextW(dlg_, id_status, w(with_newlines(answer.status).c_str()));
  if (!answer.say.empty())
    say(answer.say);
}

void label_dialog::print_silent() {
  // The timer repeats, and the message box below keeps handling messages: left running, it would
  // fire again behind the box.
  KillTimer(dlg_, print_timer);
  if (!working_.time_out())
    return;
  show_working();
  say(messages::print_service_silent(print_answer_seconds));
}

// Asks for a file and has the run written there on another thread.
void label_dialog::export_pdf() {
  refresh();
  if (!reading_.run) {
    say(reading_.problem);
    return;
  }
  const std::u16string filters =
      std::u16string(texts::filter_pdf) + u'\0' + u"*.pdf" + u'\0' + u'\0';
  std::optional<std::u16string> path =
      ask_file(dlg_, true, texts::labels_export_title, filters, L"pdf");
  if (!path)
    return;
  // A name that does not end as a PDF gets the extension added, not replaced: "labels.txt" becomes
  // "labels.txt.pdf".
  if (format_of(*path) != file_format::pdf)
    *path += u".pdf";
  keep();
  // The thread frees the order once it has started; if it cannot be started, the order is deleted
  // here.
  auto* order = new export_order{*reading_.run, *path, dlg_};
  HANDLE thread = CreateThread(nullptr, 0, write_export, order, 0, nullptr);
  if (!thread) {
    delete order;
    say(messages::not_exported(messages::print_failed()));
    return;
  }
  CloseHandle(thread);
  // Starting the job after the thread is no race: the answer is a message to this same thread,
  // handled only after this method returns. The serial is not needed, since an export has no timer
  // that could end it early.
  working_.start();
  show_working();
}

void label_dialog::export_answered(LPARAM answer) {
  const std::unique_ptr<export_answer> a(reinterpret_cast<export_answer*>(answer));
  working_.end();
  show_working();
  show_answer(label_answer::of_export(a->why, a->tally), print_answer{});
}

// One job at a time.
void label_dialog::show_working() { show_page(page_); }

// Stores the form as it is typed, not the run read from it; printing, exporting and closing each
// call this.
void label_dialog::keep() const {
  registry_store kept;
  kept_settings::keep_form(kept, form());
}

void label_dialog::say(const std::u16string& text) const {
  // A dialog box shows itself once its queue is first empty: a message
  // before then would stand over nothing.
  if (!IsWindowVisible(dlg_))
    ShowWindow(dlg_, SW_SHOW);
  MessageBoxW(dlg_, w(text.c_str()), w(texts::caption), MB_OK | MB_ICONWARNING);
}

// The control notices share WM_COMMAND: the low word says which control, the high word what
// happened. TRUE means the message has been dealt with.
INT_PTR label_dialog::handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_COMMAND: {
    const WORD id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
    case IDCANCEL:
      // Escape closes the dialog without moving the focus, so a shift still being typed has sent
      // no EN_KILLFOCUS and is taken here.
      calibration_edited();
      keep();
      EndDialog(dlg_, 0);
      return TRUE;
    case id_sheet:
      // In a list without an edit field the selection is already the new one when this notice
      // comes, so the form can be read at once.
      if (code == CBN_SELCHANGE)
        refresh();
      return TRUE;
    case id_from_copies:
    case id_from_list:
    case id_from_series:
    case id_from_table:
    case id_fill:
    case id_caption:
    case id_check:
      if (code == BN_CLICKED)
        refresh();
      return TRUE;
    case id_right:
    case id_down:
      // Taken when the focus leaves rather than at each change, so that a half-typed value such as
      // "-" is not stored or complained about.
      if (code == EN_KILLFOCUS && !filling_)
        calibration_edited();
      return TRUE;
    case id_browse:
      browse_list();
      return TRUE;
    case id_table_browse:
      browse_table();
      return TRUE;
    case id_code:
    // The line fields are spelled out as case labels, so their number here must follow
    // table_bounds::most_lines.
    case id_line1:
    case id_line1 + 1:
    case id_line1 + 2:
      if (code == CBN_EDITCHANGE && !filling_)
        refresh();
      else if (code == CBN_SELCHANGE && !filling_)
        PostMessageW(dlg_, wm_template_chosen, 0, 0);
      return TRUE;
    case id_preview:
      // Only the start field is set. Its EN_CHANGE reaches the default case below, with filling_
      // clear, and the refresh there redraws the preview.
      if (code == label_preview::clicked_code)
        SetDlgItemTextW(dlg_, id_start,
                        reinterpret_cast<const wchar_t*>(digits_of(preview_->clicked()).c_str()));
      return TRUE;
    case id_previous:
      // page_ is unsigned, so going back from page 0 would wrap round to the largest number.
      if (page_ > 0)
        show_page(page_ - 1);
      return TRUE;
    case id_next:
      show_page(page_ + 1);
      return TRUE;
    case id_print:
      // Checked before each kind of job: a second one would overwrite tally_ and printing_labels_,
      // which print_answered still needs for the first.
      if (!working_.busy())
        print(nullptr, nullptr, false);
      return TRUE;
    case id_print_to:
      if (!working_.busy())
        print_to();
      return TRUE;
    case id_export:
      if (!working_.busy())
        export_pdf();
      return TRUE;
    case id_test_page:
      if (!working_.busy())
        print(nullptr, nullptr, true);
      return TRUE;
    default:
      if (code == EN_CHANGE && !filling_)
        refresh();
      return TRUE;
    }
  }
  case WM_CTLCOLORSTATIC: {
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lp));
    // Read-only edits such as the status field send this message too, so the identifier must fall
    // within the four quality lines before it indexes low_.
    if (id >= id_quality && id < id_quality + 4 && low_[id - id_quality]) {
      HDC dc = reinterpret_cast<HDC>(wp);
      SetTextColor(dc, RGB(0xB0, 0, 0));
      SetBkMode(dc, TRANSPARENT);
      // For this message a dialog procedure returns the brush itself as its result. A system
      // colour brush belongs to Windows and is not deleted.
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    return FALSE;
  }
  case wm_printer_found: {
    const std::unique_ptr<printer_info> info(reinterpret_cast<printer_info*>(lp));
    // If a print has already answered, its printer is the one on show, and the default found later
    // must not take its place.
    if (printer_.empty())
      printer_found(info->name, info->dpi_x, info->dpi_y, info->found, info->media);
    return TRUE;
  }
  case wm_labels_printed:
    print_answered(wp, lp);
    return TRUE;
  case wm_labels_exported:
    export_answered(lp);
    return TRUE;
  case wm_template_chosen:
    refresh();
    return TRUE;
  case wm_kept_unreadable:
    say(messages::labels_unreadable(unreadable_));
    return TRUE;
  case WM_TIMER:
    if (wp == print_timer)
      print_silent();
    return TRUE;
  }
  return FALSE;
}
