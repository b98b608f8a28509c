#include "win32/frmquendle.h"

#include "cli/batch.h"
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "messages/label_messages.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/layout.h"
#include "model/print_answer.h"
#include "model/printed_page.h"
#include "win32/common_dialogs.h"
#include "win32/label_dialog.h"
#include "win32/monitor_dpi.h"
#include "win32/print_worker.h"
#include "win32/user_locale.h"
#include "win32/verify_dialog.h"
#include "win32/window_export.h"

namespace {

constexpr wchar_t class_name[] = L"QuendleMain";

// Control and command identifiers; 1 and 2 are what Enter and Escape send.
enum : int {
  id_picture1 = 101,
  id_text1,
  id_command1,
  id_mnuprint,
  id_mnuprintto,
  id_mnuexit,
  id_mnuexport,
  id_mnucopy,
  id_mnulabels,
  id_mnuverify
};

// A print job's answer from its thread, and the wait for it running out.
constexpr UINT wm_print_answer = WM_APP + 1;
// Said once the window is up: the kept options could not be read.
constexpr UINT wm_options_unreadable = WM_APP + 2;
constexpr UINT_PTR print_timer = 1;

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

RECT pixels(const layout::box& b, int dpi) {
  const layout::box p = layout::pixel_box(b, dpi);
  return RECT{p.left, p.top, p.left + p.width, p.top + p.height};
}

HWND control(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exstyle, RECT r,
             HWND parent, int id, const control_font& font) {
  HWND h = CreateWindowExW(exstyle, cls, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left,
                           r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  font.apply(h);
  return h;
}

void place(HWND h, const layout::box& b, int dpi) {
  const RECT r = pixels(b, dpi);
  MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

} // namespace

frmquendle::frmquendle() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = window_proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
  wc.lpszClassName = class_name;
  RegisterClassW(&wc);

  HMENU bar = CreateMenu();
  mnufile = CreatePopupMenu();
  // Stampa first, as on the Qt program.
  // Greyed, as Esporta is, until something is drawn.
  AppendMenuW(mnufile, MF_STRING | MF_GRAYED, id_mnuprint, w(texts::mnuprint));
  const std::u16string print_to = std::u16string(texts::mnuprintto) + u"\tCtrl+P";
  AppendMenuW(mnufile, MF_STRING | MF_GRAYED, id_mnuprintto, w(print_to.c_str()));
  AppendMenuW(mnufile, MF_STRING | MF_GRAYED, id_mnuexport,
              (std::wstring(w(texts::mnuexport)) + L"\tCtrl+E").c_str());
  AppendMenuW(mnufile, MF_STRING, id_mnulabels,
              (std::wstring(w(texts::mnulabels)) + L"\tCtrl+L").c_str());
  AppendMenuW(mnufile, MF_STRING, id_mnuverify, w(texts::mnuverify));
  AppendMenuW(mnufile, MF_SEPARATOR, 0, nullptr);
  const std::u16string exit = std::u16string(texts::mnuexit) + u"\tCtrl+Q";
  AppendMenuW(mnufile, MF_STRING, id_mnuexit, w(exit.c_str()));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnufile), w(texts::mnufile));
  mnuedit = CreatePopupMenu();
  AppendMenuW(mnuedit, MF_STRING | MF_GRAYED, id_mnucopy,
              (std::wstring(w(texts::mnucopy)) + L"\tCtrl+Shift+C").c_str());
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuedit), w(texts::mnuedit));
  options_ = std::make_unique<options_menu>(bar);
  help_ = std::make_unique<help_menu>(bar);

  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);

  // No border and no sizing frame; a tool window stays off the task bar.
  const DWORD style = WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exstyle = WS_EX_TOOLWINDOW;
  RECT frame{0, 0, layout::logical_pixels(layout::client_width, dpi),
             layout::logical_pixels(layout::client_height, dpi)};
  AdjustWindowRectEx(&frame, style, TRUE, exstyle);
  hwnd_ = CreateWindowExW(exstyle, class_name, w(texts::caption), style, CW_USEDEFAULT,
                          CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                          nullptr, bar, instance, this);

  // Created in tab order.
  font_ = std::make_unique<control_font>(dpi);
  Picture1 = std::make_unique<picture_box>(hwnd_, id_picture1, pixels(layout::picture1, dpi));
  picture_reader_ = std::make_unique<picture_accessibility>(Picture1->hwnd());
  hidden_label(hwnd_, texts::text1_name); // screen readers name the field after it
  Text1 = control(L"EDIT", w(texts::initial_text), ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                  pixels(layout::text1, dpi), hwnd_, id_text1, *font_);
  SendMessageW(Text1, EM_SETLIMITTEXT, 0, 0); // no limit of its own
  Command1 = control(L"BUTTON", w(texts::command1), BS_PUSHBUTTON, 0, pixels(layout::command1, dpi),
                     hwnd_, id_command1, *font_);
  // The monitor the window opened on may have a DPI other than the system's.
  lay_out(monitor_dpi::of_window(hwnd_), nullptr);

  // No frame means no close box: Alt+F4 comes from the system, Ctrl+Q from us.
  // Ctrl+C stays the text field's.
  ACCEL keys[] = {{FCONTROL | FVIRTKEY, 'P', id_mnuprintto},
                  {FCONTROL | FVIRTKEY, 'Q', id_mnuexit},
                  {FCONTROL | FVIRTKEY, 'E', id_mnuexport},
                  {FCONTROL | FSHIFT | FVIRTKEY, 'C', id_mnucopy},
                  {FCONTROL | FVIRTKEY, 'L', id_mnulabels}};
  keys_ = CreateAcceleratorTableW(keys, 5);

  Form_Load();
}

bool frmquendle::translate(MSG& msg) {
  if (TranslateAcceleratorW(hwnd_, keys_, &msg))
    return true;
  return IsDialogMessageW(hwnd_, &msg);
}

void frmquendle::Form_Load() { code39::loadpatterns(); }

void frmquendle::Command1_Click() {
  const int n = GetWindowTextLengthW(Text1);
  std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
  GetWindowTextW(Text1, reinterpret_cast<wchar_t*>(text.data()), n + 1);
  text.resize(static_cast<std::size_t>(n));
  const symbol_options options = options_->current();
  const window_model::drawn drawn = model_.create(*Picture1, text, upper_by_user_locale, options);
  picture_reader_->describe(drawn.description);
  Picture1->set_tip(drawn.tooltip);
  const UINT state = model_.can_export() ? MF_ENABLED : MF_GRAYED;
  EnableMenuItem(mnufile, id_mnuexport, MF_BYCOMMAND | state);
  EnableMenuItem(mnuedit, id_mnucopy, MF_BYCOMMAND | state);
  enable_print_items();
  if (!drawn.refusal.empty()) {
    UpdateWindow(Picture1->hwnd()); // the cleared picture, behind the message
    show_message(drawn.refusal);
  }
}

void frmquendle::mnuprint_Click() { print_to(nullptr, nullptr); }

// The labels dialog over the window: copies are of the text in the field
// now, with the Opzioni until the dialog keeps its own.
void frmquendle::mnulabels_Click() {
  const int n = GetWindowTextLengthW(Text1);
  std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
  GetWindowTextW(Text1, reinterpret_cast<wchar_t*>(text.data()), n + 1);
  text.resize(static_cast<std::size_t>(n));
  label_dialog::show(hwnd_, text, options_->current());
}

// The system's print dialog: its printer and copies take the same path.
void frmquendle::mnuprintto_Click() {
  // A text too long to print is told before any dialog.
  const std::u16string why = model_.for_print(upper_by_user_locale).problem;
  if (!why.empty()) {
    show_message(messages::not_printed(why));
    return;
  }
  const printer_choice choice = ask_printer(hwnd_);
  if (!choice.chosen) {
    if (choice.no_printer)
      show_message(messages::no_printer());
    return;
  }
  print_to(choice.devmode, choice.devnames);
}

// The page is composed with the controls hidden, as the window's image;
// the printer is then driven from a thread of its own.
void frmquendle::print_to(HGLOBAL devmode, HGLOBAL devnames) {
  // The whole symbol, drawn again as wide as it needs: the picture shows
  // only what fits in it.
  const batch::print_drawing drawing = model_.for_print(upper_by_user_locale);
  if (!drawing.problem.empty()) {
    if (devmode)
      GlobalFree(devmode);
    if (devnames)
      GlobalFree(devnames);
    show_message(messages::not_printed(drawing.problem));
    return;
  }
  // Hiding the focused control would leave the focus on the window.
  const HWND focus = GetFocus();
  ShowWindow(Text1, SW_HIDE);
  ShowWindow(Command1, SW_HIDE);
  const page_colors colors{from_colorref(GetSysColor(COLOR_MENU)),
                           from_colorref(Picture1->background())};
  auto* order = new print_order{};
  order->page = page_of(drawing.whole, colors);
  order->devmode = devmode;
  order->devnames = devnames;
  order->reply_to = hwnd_;
  order->reply_message = wm_print_answer;
  order->serial = model_.printing().start();
  ShowWindow(Text1, SW_SHOW);
  ShowWindow(Command1, SW_SHOW);
  if (focus && IsChild(hwnd_, focus))
    SetFocus(focus);
  if (!start_print(order)) {
    model_.printing().end();
    show_message(messages::print_failed());
    return;
  }
  show_printing();
  SetTimer(hwnd_, print_timer, job_guard::wait_ms, nullptr);
}

void frmquendle::print_answered(WPARAM serial, LPARAM answer) {
  const std::unique_ptr<print_answer> a(reinterpret_cast<print_answer*>(answer));
  // An answer after the wait ran out: the user has been told already.
  if (!model_.printing().take(unsigned(serial)))
    return;
  KillTimer(hwnd_, print_timer);
  show_printing();
  if (const std::u16string told = messages::not_printed(*a); !told.empty())
    show_message(told);
  else if (const std::u16string note = messages::printed_note(*a); !note.empty())
    show_message(note, MB_ICONINFORMATION);
}

void frmquendle::print_silent() {
  KillTimer(hwnd_, print_timer);
  if (!model_.printing().time_out())
    return;
  show_printing();
  show_message(messages::print_service_silent(print_answer_seconds));
}

// One job at a time; the busy cursor says one is on its way.
void frmquendle::show_printing() {
  enable_print_items();
  POINT p;
  GetCursorPos(&p);
  SetCursorPos(p.x, p.y); // the cursor shows the change at once
}

// Stampa and Stampa su… print a drawn symbol, one job at a time.
void frmquendle::enable_print_items() {
  const UINT state = model_.can_print() ? MF_ENABLED : MF_GRAYED;
  EnableMenuItem(mnufile, id_mnuprint, MF_BYCOMMAND | state);
  EnableMenuItem(mnufile, id_mnuprintto, MF_BYCOMMAND | state);
}

// Everything at its twips for dpi: the client area, the controls, their
// font and the picture, repainted from its kept drawing.
void frmquendle::lay_out(int dpi, const RECT* suggested) {
  monitor_dpi::fit_client(hwnd_, layout::logical_pixels(layout::client_width, dpi),
                          layout::logical_pixels(layout::client_height, dpi), dpi, suggested);
  font_->set_dpi(dpi);
  font_->apply(Text1);
  font_->apply(Command1);
  place(Text1, layout::text1, dpi);
  place(Command1, layout::command1, dpi);
  Picture1->place(pixels(layout::picture1, dpi), dpi);
  icons_.set(hwnd_, dpi);
  if (!options_->unreadable().empty())
    PostMessageW(hwnd_, wm_options_unreadable, 0, 0);
}

void frmquendle::show_message(const std::u16string& text, UINT icon) {
  MessageBoxW(hwnd_, w(text.c_str()), w(texts::caption), MB_OK | icon);
}

LRESULT CALLBACK frmquendle::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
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
    if (options_ && options_->command(LOWORD(wp))) {
      if (!options_->kept())
        show_message(messages::options_not_kept());
      return 0;
    }
    if (help_ && help_->command(LOWORD(wp), hwnd_))
      return 0;
    switch (LOWORD(wp)) {
    case id_command1:
      if (HIWORD(wp) == BN_CLICKED)
        Command1_Click();
      return 0;
    case id_mnuprint:
      if (model_.can_print())
        mnuprint_Click();
      return 0;
    case id_mnuexport:
      if (model_.can_export())
        export_drawn_text(hwnd_, *model_.drawn_text(), model_.drawn_options());
      return 0;
    case id_mnucopy:
      if (model_.can_export())
        copy_drawn_text(hwnd_, *model_.drawn_text(), model_.drawn_options());
      return 0;
    case id_mnuprintto:
      if (model_.can_print())
        mnuprintto_Click();
      return 0;
    case id_mnulabels:
      mnulabels_Click();
      return 0;
    case id_mnuverify:
      verify_dialog::choose_and_show(hwnd_, options_->current().check_character);
      return 0;
    case id_mnuexit:
      PostMessageW(hwnd_, WM_CLOSE, 0, 0);
      return 0;
    }
    return 0; // Enter and Escape do nothing
  case WM_MENUSELECT:
    if (options_)
      options_->highlighted(hwnd_, reinterpret_cast<HMENU>(lp), LOWORD(wp), HIWORD(wp));
    return 0;
  case WM_UNINITMENUPOPUP:
    if (options_)
      options_->popup_closed(reinterpret_cast<HMENU>(wp));
    return 0;
  case WM_EXITMENULOOP:
    if (options_)
      options_->closed();
    return 0;
  case WM_NCHITTEST: {
    // Dragging the window by its background moves it: it has no title bar.
    const LRESULT hit = DefWindowProcW(hwnd_, msg, wp, lp);
    return hit == HTCLIENT ? HTCAPTION : hit;
  }
  case WM_ACTIVATE:
    if (Picture1 && focus_.activate(hwnd_, wp, Picture1->hwnd()))
      return 0;
    break;
  case monitor_dpi::wm_getdpiscaledsize: {
    // Asks for the size the twips give at the new DPI.
    const int dpi = static_cast<int>(wp);
    *reinterpret_cast<SIZE*>(lp) =
        monitor_dpi::frame(hwnd_, layout::logical_pixels(layout::client_width, dpi),
                           layout::logical_pixels(layout::client_height, dpi), dpi);
    return TRUE;
  }
  case monitor_dpi::wm_dpichanged:
    lay_out(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
    return 0;
  case wm_options_unreadable:
    show_message(messages::options_unreadable(options_->unreadable()));
    return 0;
  case wm_print_answer:
    print_answered(wp, lp);
    return 0;
  case WM_TIMER:
    if (wp == print_timer)
      print_silent();
    return 0;
  case WM_SETCURSOR:
    if (model_.printing().busy()) {
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32650))); // IDC_APPSTARTING
      return TRUE;
    }
    break;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}
