/*
 * Lets the user pick a scan, reads and grades it, and shows the summary, the table and the drawn
 * profile in a modal dialog. choose_and_show runs the steps in order, with a first dialog for the
 * resolution when the step asks for it; a cancel ends it silently, a problem ends it with a
 * warning box. Each dialog procedure gets a pointer to a struct on its caller's stack through
 * WM_INITDIALOG and keeps it in DWLP_USER. That pointer holds because DialogBoxIndirectParamW
 * returns only once the dialog is closed.
 */
#include "win32/verify_dialog.h"

#include "app/verify_step.h"
#include "app/verify_view.h"
#include "cli/scan_verification.h"
#include "messages/texts.h"
#include "messages/verify_messages.h"
#include "model/utf8.h"
#include "model/whole_number.h"
#include "win32/common_dialogs.h"
#include "win32/dialog_template.h"
#include "win32/platform_commands.h"

#include <optional>
#include <vector>

namespace {

// Both types are 16 bits wide on Windows, so the text is viewed in place, not copied: the pointer
// lasts only as long as the string behind it.
const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

constexpr char16_t title[] = u"Verifica stampa";
// The numbers start at 100 to stay clear of IDOK (1) and IDCANCEL (2), which the same dialogs use.
enum : WORD { id_summary = 100, id_table, id_picture, id_question, id_field_label, id_dpi };
constexpr WORD button_class = 0x0080, edit_class = 0x0081, static_class = 0x0082;

// Lines for an EDIT control, which breaks only at CR LF.
std::u16string crlf(const std::u16string& text) {
  // Expects bare line feeds: a CR already in the text is kept and another is added before its LF.
  std::u16string out;
  for (const char16_t c : text) {
    if (c == u'\n')
      out += u'\r';
    out += c;
  }
  return out;
}

void text_at(HDC dc, int x, int y, const std::u16string& s) {
  TextOutW(dc, x, y, w(s.c_str()), static_cast<int>(s.size()));
}

// The profile as the plot decides it: failing elements in red, the three
// lines dashed with their words, the profile in black, the caption below.
void paint_profile(const DRAWITEMSTRUCT& item, const profile_plot& plot) {
  HDC dc = item.hDC;
  const RECT whole = item.rcItem;
  FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // Half a text line is left free on each side, and a whole line at the bottom for the caption.
  // With a 16-pixel font in a picture 300 high, the margin is 8, the plot 268 high, and the
  // caption starts at 8 + 268 + 2 = 278.
  const int line = metrics.tmHeight, margin = line / 2;
  const double left = whole.left + margin, top = whole.top + margin;
  const double width = whole.right - whole.left - 2 * margin;
  const double height = whole.bottom - whole.top - 2 * margin - line;
  const auto x_at = [&](double sample) {
    return static_cast<int>(left + plot.x_of(sample, width));
  };
  const auto y_at = [&](double r) { return static_cast<int>(top + plot.y_of(r, height)); };
  HBRUSH red = CreateSolidBrush(RGB(255, 200, 200));
  for (const auto& [from, to] : plot.faulty) {
    // FillRect leaves out the right and bottom edges, so the + 1 keeps a band visible when both
    // its ends fall on the same pixel.
    const RECT band{x_at(from), y_at(100), x_at(to) + 1, y_at(0)};
    FillRect(dc, &band, red);
  }
  DeleteObject(red);
  // Lets the red bands show through behind the words and in the gaps of the dotted lines.
  SetBkMode(dc, TRANSPARENT);
  const auto dashed = [&](double r, COLORREF colour, const std::u16string& words) {
    HPEN pen = CreatePen(PS_DOT, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x_at(0), y_at(r), nullptr);
    LineTo(dc, static_cast<int>(left + width), y_at(r));
    // A pen still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(pen);
    SetTextColor(dc, colour);
    // Above its line, or below it where the line runs along the top.
    const int above = y_at(r) - line;
    // With a 16-pixel font and top at 8, a line at y 10 would put its words at -6, so they go to
    // 12 instead.
    text_at(dc, x_at(0) + 4, above < top ? y_at(r) + 2 : above, words);
  };
  dashed(plot.rmax, RGB(0, 110, 0), plot.rmax_label);
  dashed(plot.rmin, RGB(0, 0, 170), plot.rmin_label);
  dashed(plot.threshold, RGB(170, 90, 0), plot.threshold_label);
  // One point a sample, drawn after the bands and the dashed lines so that the profile lies over
  // them.
  std::vector<POINT> points(plot.samples.size());
  for (std::size_t k = 0; k < points.size(); ++k)
    points[k] = {x_at(static_cast<double>(k)), y_at(plot.samples[k])};
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  if (!points.empty())
    Polyline(dc, points.data(), static_cast<int>(points.size()));
  SelectObject(dc, old);
  SetTextColor(dc, RGB(0, 0, 0));
  text_at(dc, static_cast<int>(left), static_cast<int>(top + height) + 2, plot.caption);
}

// The view is borrowed from choose_and_show; the font is made in WM_INITDIALOG and deleted in
// WM_DESTROY.
struct shown_view {
  const verify_view* view;
  HFONT fixed = nullptr;
};

INT_PTR CALLBACK verify_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  // Null until WM_INITDIALOG has stored it, and some messages come earlier: hence the tests of
  // shown further down.
  auto* shown = reinterpret_cast<shown_view*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (msg) {
  case WM_INITDIALOG: {
    SetWindowLongPtrW(dlg, DWLP_USER, lp);
    shown = reinterpret_cast<shown_view*>(lp);
    std::u16string summary;
    for (const std::u16string& l : shown->view->summary) {
      summary += l;
      summary += u"\r\n";
    }
    SetDlgItemTextW(dlg, id_summary, w(summary.c_str()));
    HDC screen = GetDC(dlg);
    // 9 points in pixels: at 96 dpi, 9 * 96 / 72 = 12. The minus sign asks CreateFontW for that
    // height of the characters, without the internal leading.
    const int size = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(dlg, screen);
    shown->fixed = CreateFontW(size, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               FIXED_PITCH | FF_MODERN, L"Courier New");
    SendDlgItemMessageW(dlg, id_table, WM_SETFONT, reinterpret_cast<WPARAM>(shown->fixed), FALSE);
    SetDlgItemTextW(dlg, id_table, w(crlf(shown->view->table).c_str()));
    // Focus on Chiudi: the table is to read, not selected whole.
    SetFocus(GetDlgItem(dlg, IDCANCEL));
    // FALSE keeps the focus just set; TRUE would let the dialog manager choose it.
    return FALSE;
  }
  case WM_DRAWITEM: {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    if (shown && item->CtlID == id_picture) {
      paint_profile(*item, shown->view->plot);
      return TRUE;
    }
    return FALSE;
  }
  case WM_COMMAND:
    // The close button carries IDCANCEL, so Esc and the title bar's close box end the dialog the
    // same way.
    if (LOWORD(wp) == IDCANCEL || LOWORD(wp) == IDOK) {
      EndDialog(dlg, 0);
      return TRUE;
    }
    return FALSE;
  case WM_DESTROY:
    if (shown && shown->fixed)
      DeleteObject(shown->fixed);
    return FALSE;
  }
  return FALSE;
}

// What dpi_proc reads and what it answers: dpi is set only once a typed value has been accepted.
struct dpi_question {
  const verify_step* step;
  int dpi = 0;
};

INT_PTR CALLBACK dpi_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  auto* asked = reinterpret_cast<dpi_question*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (msg) {
  case WM_INITDIALOG: {
    SetWindowLongPtrW(dlg, DWLP_USER, lp);
    asked = reinterpret_cast<dpi_question*>(lp);
    SetDlgItemTextW(dlg, id_question, w(asked->step->words.c_str()));
    SetDlgItemTextW(dlg, id_field_label, w(asked->step->field.c_str()));
    SetDlgItemTextW(dlg, id_dpi,
                    w(digits_of(static_cast<unsigned>(asked->step->suggested_dpi)).c_str()));
    HWND field = GetDlgItem(dlg, id_dpi);
    // Selects the whole suggestion, so that typing replaces it.
    SendMessageW(field, EM_SETSEL, 0, -1);
    SetFocus(field);
    return FALSE;
  }
  case WM_COMMAND:
    if (LOWORD(wp) == IDOK) {
      wchar_t typed[32]{};
      GetDlgItemTextW(dlg, id_dpi, typed, 32);
      std::u16string why;
      // ES_NUMBER stops typed letters but not pasted ones, so the text is still checked. A refusal
      // shows its reason and leaves the dialog open for another try.
      const std::optional<int> dpi =
          verify_dpi_typed(reinterpret_cast<const char16_t*>(typed), why);
      if (!dpi) {
        MessageBoxW(dlg, w(why.c_str()), w(title), MB_OK | MB_ICONWARNING);
        SetFocus(GetDlgItem(dlg, id_dpi));
        return TRUE;
      }
      asked->dpi = *dpi;
      EndDialog(dlg, IDOK);
      return TRUE;
    }
    if (LOWORD(wp) == IDCANCEL) {
      EndDialog(dlg, IDCANCEL);
      return TRUE;
    }
    return FALSE;
  }
  return FALSE;
}

// The scan's resolution, asked as the step says; 0 when the user cancels.
int ask_dpi(HWND owner, const verify_step& step) {
  dialog_template t;
  // The final 5 matches the five items that follow; positions and sizes are in dialog units, which
  // scale with the font.
  t.header(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 260, 92, title, 5);
  t.item(SS_LEFT | SS_NOPREFIX, 8, 8, 244, 34, id_question, static_class, u"");
  t.item(SS_LEFT | SS_NOPREFIX, 8, 50, 80, 10, id_field_label, static_class, u"");
  t.item(ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 92, 48, 60, 14, id_dpi, edit_class,
         u"");
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 148, 72, 50, 14, IDOK, button_class, u"OK");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 202, 72, 50, 14, IDCANCEL, button_class, u"Annulla");
  dpi_question asked{&step};
  const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.get(), owner,
                                                 dpi_proc, reinterpret_cast<LPARAM>(&asked));
  // A dialog that could not be opened does not answer IDOK either, so it counts as a cancel.
  return answer == IDOK ? asked.dpi : 0;
}

} // namespace

void verify_dialog::choose_and_show(HWND owner, bool check_character) {
  const std::optional<std::u16string> path =
      ask_file(owner, false, title,
               std::u16string(u"Scansioni\0*.png;*.tif;*.tiff;*.jpg;*.jpeg;*.pbm;*.pgm;*.ppm\0"
                              u"Tutti i file\0*.*\0",
                              70),
               nullptr);
  if (!path)
    return;
  const auto warn = [&](const std::u16string& words) {
    MessageBoxW(owner, w(words.c_str()), w(title), MB_OK | MB_ICONWARNING);
  };
  const std::string name = utf8::encode(*path);
  platform_commands platform;
  grey_image image;
  HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const bool read = read_scan(name, platform, image);
  // The cursor is put back before a message box or the next dialog can appear.
  SetCursor(before);
  const verify_step step = verify_step_after_reading(read, image, *path);
  if (step.next == verify_step::action::warn)
    return warn(step.words);
  // The answer is stored in the image as part of the test, so the grading below works with it.
  // When the step does not ask, the dpi that came with the scan stays.
  if (step.next == verify_step::action::ask_dpi && (image.dpi = ask_dpi(owner, step)) <= 0)
    return;
  grading_options options;
  options.check_character = check_character;
  before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const verify_view view = verify_view_of(image, options, *path);
  SetCursor(before);
  if (!view.problem.empty())
    return warn(view.problem);

  dialog_template t;
  t.header(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 560, 300, title, 4);
  t.item(SS_LEFT | SS_NOPREFIX, 8, 6, 544, 42, id_summary, static_class, u"");
  t.item(ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_BORDER |
             WS_TABSTOP,
         8, 52, 270, 220, id_table, edit_class, u"");
  // SS_OWNERDRAW makes the control send WM_DRAWITEM, which is where verify_proc paints the
  // profile.
  t.item(SS_OWNERDRAW, 284, 52, 268, 220, id_picture, static_class, u"");
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 500, 278, 52, 16, IDCANCEL, button_class, u"&Chiudi");
  // Points at the local view, which must stay alive until the modal call returns.
  shown_view shown{&view};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.get(), owner, verify_proc,
                          reinterpret_cast<LPARAM>(&shown));
}
