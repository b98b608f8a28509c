/*
 * Builds the main window with its menus, picture, text field and button, and handles its messages.
 * Command1_Click draws the field's text on Picture1 and remembers the text and options that were
 * drawn; export and copy work from that remembered pair, while printing works from what Picture1
 * keeps. Messages reach the object through a pointer stored in the window at creation. The message
 * loop is expected to offer each message to translate before dispatching it.
 */
#include "frmquendle.h"

#include "drawsymbol.h"
#include "layout.h"
#include "messages.h"
#include "patterns.h"
#include "print_page.h"
#include "printed_page.h"
#include "texts.h"
#include "user_locale.h"
#include "window_export.h"

#include <commdlg.h>
#include <vector>

namespace {

constexpr wchar_t class_name[] = L"QuendleMain";

// Control and command identifiers; 1 and 2 are what Enter and Escape send.
enum : int {
  id_picture1 = 101,
  id_text1,
  id_command1,
  id_mnuprint,
  id_close,
  id_mnuexport,
  id_mnucopy
};

// wchar_t is 16 bits wide on Windows, so only the pointer's type changes.
const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

RECT pixels(const layout::box& b, int dpi) {
  const layout::box p = layout::pixel_box(b, dpi);
  return RECT{p.left, p.top, p.left + p.width, p.top + p.height};
}

HWND control(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exstyle, RECT r,
             HWND parent, int id) {
  HWND h = CreateWindowExW(exstyle, cls, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left,
                           r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  // Without this message the control would draw its text in the old system font.
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  return h;
}

} // namespace

frmquendle::frmquendle() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = window_proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
  // A class background given as a system colour must be the colour's index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
  wc.lpszClassName = class_name;
  RegisterClassW(&wc);

  HMENU bar = CreateMenu();
  mnufile = CreatePopupMenu();
  // Stampa first, as on the Qt program.
  AppendMenuW(mnufile, MF_STRING, id_mnuprint, w(texts::mnuprint));
  // Export and copy start grey because nothing has been drawn yet; Command1_Click enables them.
  AppendMenuW(mnufile, MF_STRING | MF_GRAYED, id_mnuexport,
              (std::wstring(w(texts::mnuexport)) + L"\tCtrl+E").c_str());
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnufile), w(texts::mnufile));
  mnuedit = CreatePopupMenu();
  AppendMenuW(mnuedit, MF_STRING | MF_GRAYED, id_mnucopy,
              (std::wstring(w(texts::mnucopy)) + L"\tCtrl+Shift+C").c_str());
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuedit), w(texts::mnuedit));
  options_ = std::make_unique<options_menu>(bar);

  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);

  // No border and no sizing frame; a tool window stays off the task bar.
  const DWORD style = WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exstyle = WS_EX_TOOLWINDOW;
  RECT frame{0, 0, layout::logical_pixels(layout::client_width, dpi),
             layout::logical_pixels(layout::client_height, dpi)};
  // Grows the client size to the whole window's size; TRUE makes room for the menu bar.
  AdjustWindowRectEx(&frame, style, TRUE, exstyle);
  // The last argument comes back in WM_NCCREATE, where window_proc picks it up. The style has no
  // WS_VISIBLE, so the window stays hidden until it is shown explicitly.
  hwnd_ = CreateWindowExW(exstyle, class_name, w(texts::caption), style, CW_USEDEFAULT,
                          CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                          nullptr, bar, instance, this);

  // Created in tab order.
  Picture1 = std::make_unique<picture_box>(hwnd_, id_picture1, pixels(layout::picture1, dpi));
  Text1 = control(L"EDIT", w(texts::initial_text), ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                  pixels(layout::text1, dpi), hwnd_, id_text1);
  SendMessageW(Text1, EM_SETLIMITTEXT, 0, 0); // no limit of its own
  Command1 = control(L"BUTTON", w(texts::command1), BS_PUSHBUTTON, 0, pixels(layout::command1, dpi),
                     hwnd_, id_command1);

  // No frame means no close box: Alt+F4 comes from the system, Ctrl+Q from us.
  // Ctrl+C stays the text field's.
  ACCEL keys[] = {{FCONTROL | FVIRTKEY, 'Q', id_close},
                  {FCONTROL | FVIRTKEY, 'E', id_mnuexport},
                  {FCONTROL | FSHIFT | FVIRTKEY, 'C', id_mnucopy}};
  keys_ = CreateAcceleratorTableW(keys, 3);

  Form_Load();
}

// True means the message has been used up and must not be dispatched again. The accelerators go
// first; IsDialogMessageW then gives the Tab key its movement between the controls.
bool frmquendle::translate(MSG& msg) {
  if (TranslateAcceleratorW(hwnd_, keys_, &msg))
    return true;
  return IsDialogMessageW(hwnd_, &msg);
}

void frmquendle::Form_Load() { code39::loadpatterns(); }

void frmquendle::Command1_Click() {
  const int n = GetWindowTextLengthW(Text1);
  // GetWindowTextW also writes a terminating null, so the buffer has one unit more than the text,
  // cut off again below: "ABC" takes 4 units and ends as 3.
  std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
  GetWindowTextW(Text1, reinterpret_cast<wchar_t*>(text.data()), n + 1);
  text.resize(static_cast<std::size_t>(n));
  const symbol_options options = options_->current();
  const code39::draw_outcome outcome =
      draw_with_options(*Picture1, text, upper_by_user_locale, options);
  // A refused text also drops the one drawn before it, so export and copy cannot give a symbol
  // that is no longer on the picture.
  drawn_text_ = outcome.drawn() ? std::optional(text) : std::nullopt;
  drawn_options_ = options;
  const UINT state = drawn_text_ ? MF_ENABLED : MF_GRAYED;
  EnableMenuItem(mnufile, id_mnuexport, MF_BYCOMMAND | state);
  EnableMenuItem(mnuedit, id_mnucopy, MF_BYCOMMAND | state);
  if (!outcome.drawn()) {
    UpdateWindow(Picture1->hwnd()); // the cleared picture, behind the message
    show_message(messages::refused(outcome));
  }
}

void frmquendle::mnuprint_Click() {
  ShowWindow(Text1, SW_HIDE);
  ShowWindow(Command1, SW_HIDE);
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = hwnd_;
  // PD_RETURNDEFAULT shows no dialog and picks the default printer; PD_RETURNDC also asks for its
  // device context. hDevMode and hDevNames must be null on entry with the first flag, which pd{}
  // sees to.
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  const bool found = PrintDlgW(&pd) && pd.hDC;
  const bool printed = found && print_image(pd.hDC);
  // The context and both memory handles are the caller's to release, whether or not the page was
  // printed.
  if (pd.hDC)
    DeleteDC(pd.hDC);
  if (pd.hDevMode)
    GlobalFree(pd.hDevMode);
  if (pd.hDevNames)
    GlobalFree(pd.hDevNames);
  ShowWindow(Text1, SW_SHOW);
  ShowWindow(Command1, SW_SHOW);
  if (!found)
    show_message(messages::no_printer());
  else if (!printed)
    show_message(messages::print_failed());
}

bool frmquendle::print_image(HDC printer) {
  const page_colors colors{from_colorref(GetSysColor(COLOR_MENU)),
                           from_colorref(Picture1->background())};
  return print_page(printer, Picture1->kept(), colors);
}

void frmquendle::show_message(const std::u16string& text) {
  MessageBoxW(hwnd_, w(text.c_str()), w(messages::title), MB_OK | MB_ICONWARNING);
}

LRESULT CALLBACK frmquendle::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_NCCREATE comes before CreateWindowExW returns, so hwnd_ is set here for the messages that
  // handle receives during creation. Any message sent earlier finds no pointer and gets the
  // default treatment.
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<frmquendle*>(create->lpCreateParams)->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<frmquendle*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self ? self->handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT frmquendle::handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_COMMAND:
    // The options menu is asked first; true means the identifier was one of its own.
    if (options_ && options_->command(LOWORD(wp))) {
      if (!options_->kept())
        show_message(messages::options_not_kept());
      return 0;
    }
    switch (LOWORD(wp)) {
    case id_command1:
      // A button can send other notifications under the same identifier; only a click draws.
      if (HIWORD(wp) == BN_CLICKED)
        Command1_Click();
      return 0;
    case id_mnuprint:
      mnuprint_Click();
      return 0;
    case id_mnuexport:
      // Uses the text as drawn, so edits made in the field since then do not reach the file.
      if (drawn_text_)
        export_drawn_text(hwnd_, *drawn_text_, drawn_options_);
      return 0;
    case id_mnucopy:
      if (drawn_text_)
        copy_drawn_text(hwnd_, *drawn_text_, drawn_options_);
      return 0;
    case id_close:
      // The default handling of WM_CLOSE destroys the window, and WM_DESTROY below then ends the
      // message loop.
      PostMessageW(hwnd_, WM_CLOSE, 0, 0);
      return 0;
    }
    return 0; // Enter and Escape do nothing
  case WM_NCHITTEST: {
    // Dragging the window by its background moves it: it has no title bar.
    const LRESULT hit = DefWindowProcW(hwnd_, msg, wp, lp);
    // Only the window's own background gets here as HTCLIENT; calling it a caption lets the system
    // do the dragging.
    return hit == HTCLIENT ? HTCAPTION : hit;
  }
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}
