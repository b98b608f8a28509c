/*
 * Asks for all an export needs, one dialog after the other: the file first, then, for a PNG, the
 * resolution. The format is read from the path that comes back, not from the filter chosen. The
 * resolution dialog is built in memory and run by dpi_proc, which hands its result back through
 * EndDialog, with 0 for a cancel. Giving up at either step, or naming a format that is not
 * written, yields no choice.
 */
#include "win32/export_dialog.h"

#include "formats/print_size.h"
#include "formats/symbol_bitmap.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/whole_number.h"
#include "win32/common_dialogs.h"
#include "win32/dialog_template.h"
#include "win32/symbol_files.h"

namespace {

// A view of the same characters, not a copy: the string behind it must outlive the use.
const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

struct format_entry {
  const char16_t* filter;
  const char16_t* pattern;
  const char16_t* extension;
  file_format format;
};

// The order is that of the filter list. SVG stands first because ask_file preselects the first
// filter and ask_export passes "svg" as the default extension.
constexpr format_entry formats[] = {
    {texts::filter_svg, u"*.svg", u"svg", file_format::svg},
    {texts::filter_pdf, u"*.pdf", u"pdf", file_format::pdf},
    {texts::filter_png, u"*.png", u"png", file_format::png},
    {texts::filter_emf, u"*.emf", u"emf", file_format::emf},
};

// "Name\0pattern\0" for each format, then a final "\0".
std::u16string filter_list() {
  // The zeros are added as single characters, since a literal would end at its first one. The last
  // pattern is thus followed by two, which end the list.
  std::u16string out;
  for (const format_entry& f : formats) {
    out += f.filter;
    out += u'\0';
    out += f.pattern;
    out += u'\0';
  }
  out += u'\0';
  return out;
}

// Numbered from 100 to keep clear of IDOK and IDCANCEL, which are 1 and 2.
enum : WORD { id_dpi = 100, id_label, id_note };
constexpr WORD button_class = 0x0080, edit_class = 0x0081, static_class = 0x0082;

// A whole number in range, or 0.
int parse_dpi(const std::u16string& s) {
  // 0 can stand for a refusal as long as bounds::min_dpi is above it.
  return whole_number(s, bounds::min_dpi, bounds::max_dpi).value_or(0);
}

// How the PNG prints at the resolution typed, or nothing within 2 %.
void show_note(HWND dlg) {
  wchar_t buf[16] = {};
  GetDlgItemTextW(dlg, id_dpi, buf, 16);
  const int dpi = parse_dpi(std::u16string(reinterpret_cast<const char16_t*>(buf)));
  // An unusable number gives an empty note, which wipes the one for the number before it.
  const std::u16string note = dpi ? messages::png_scale_note(dpi, png_scale_percent(dpi)) : u"";
  SetDlgItemTextW(dlg, id_note, reinterpret_cast<const wchar_t*>(note.c_str()));
}

INT_PTR CALLBACK dpi_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
  case WM_INITDIALOG: {
    const std::u16string initial = digits_of(bounds::default_dpi);
    SetDlgItemTextW(dlg, id_dpi, reinterpret_cast<const wchar_t*>(initial.c_str()));
    // Selects the whole number, so that typing replaces it.
    SendDlgItemMessageW(dlg, id_dpi, EM_SETSEL, 0, -1);
    show_note(dlg);
    return TRUE;
  }
  case WM_COMMAND:
    if (LOWORD(wp) == id_dpi && HIWORD(wp) == EN_CHANGE) {
      show_note(dlg);
      return TRUE;
    }
    if (LOWORD(wp) == IDOK) {
      wchar_t buf[16] = {};
      GetDlgItemTextW(dlg, id_dpi, buf, 16);
      const std::u16string typed(reinterpret_cast<const char16_t*>(buf));
      // The dialog closes on a number in range; otherwise it stays open with the typed text
      // selected for another try.
      if (const int dpi = parse_dpi(typed)) {
        EndDialog(dlg, dpi);
      } else {
        const std::u16string why =
            messages::bad_number(texts::dpi_name, typed, bounds::min_dpi, bounds::max_dpi);
        MessageBoxW(dlg, w(why.c_str()), w(texts::caption), MB_OK | MB_ICONWARNING);
        SetFocus(GetDlgItem(dlg, id_dpi));
        SendDlgItemMessageW(dlg, id_dpi, EM_SETSEL, 0, -1);
      }
      return TRUE;
    }
    // Escape and the title bar's close button arrive as IDCANCEL too.
    if (LOWORD(wp) == IDCANCEL) {
      EndDialog(dlg, 0);
      return TRUE;
    }
    return FALSE;
  }
  return FALSE;
}

// The PNG's resolution, 0 when cancelled.
int ask_dpi(HWND owner) {
  dialog_template t;
  t.header(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 180, 82,
           texts::dpi_title, 5);
  t.item(SS_LEFT, 8, 10, 90, 10, id_label, static_class, texts::dpi_label);
  t.item(ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 100, 8, 72, 14, id_dpi, edit_class,
         u"");
  t.item(SS_LEFT, 8, 28, 166, 20, id_note, static_class, u"");
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 70, 60, 50, 14, IDOK, button_class, u"OK");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 124, 60, 50, 14, IDCANCEL, button_class, u"Annulla");
  // Blocks until dpi_proc ends the dialog and returns the number given there. t outlives the call,
  // and the template with it.
  return static_cast<int>(
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.get(), owner, dpi_proc, 0));
}

} // namespace

std::optional<export_choice> ask_export(HWND owner) {
  // The extension given is the chosen filter's on current systems.
  const std::optional<std::u16string> path =
      ask_file(owner, true, texts::export_title, filter_list(), L"svg");
  if (!path)
    return std::nullopt;

  export_choice choice{*path, file_format::unknown, bounds::default_dpi};
  choice.format = format_of(choice.path);
  if (!writes_format(choice.format)) {
    // The dialog adds the chosen filter's extension to a bare name; any
    // other one is the user's, and is not silently changed.
    const std::u16string why =
        messages::not_exported(messages::unknown_format(choice.path, texts::formats_win32));
    MessageBoxW(owner, w(why.c_str()), w(texts::caption), MB_OK | MB_ICONWARNING);
    return std::nullopt;
  }
  // The resolution is asked for, and stored in the choice, for a PNG alone; the other formats keep
  // the default. A cancel here gives up the whole export, path included.
  if (choice.format == file_format::png && !(choice.dpi = ask_dpi(owner)))
    return std::nullopt;
  return choice;
}
