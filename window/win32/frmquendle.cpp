#include "frmquendle.h"

#include "drawsymbol.h"
#include "layout.h"
#include "messages.h"
#include "patterns.h"
#include "texts.h"

#include <commdlg.h>
#include <vector>

namespace {

constexpr wchar_t classname[] = L"QuendleMain";

// Control and command identifiers; 1 and 2 are what Enter and Escape send.
enum : int { idpicture1 = 101, idtext1, idcommand1, idmnuprint, idclose };

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

std::u16string upperbyuserlocale(const std::u16string& text) {
  if (text.empty())
    return text;
  const auto* in = reinterpret_cast<const wchar_t*>(text.data());
  const int n = static_cast<int>(text.size());
  const DWORD flags = LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING;
  const int size =
      LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, in, n, nullptr, 0, nullptr, nullptr, 0);
  if (size <= 0)
    return text;
  std::u16string out(static_cast<std::size_t>(size), u'\0');
  LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, in, n, reinterpret_cast<wchar_t*>(out.data()),
                size, nullptr, nullptr, 0);
  return out;
}

RECT pixels(const layout::box& b, int dpi) {
  return RECT{layout::logicalpixels(b.left, dpi), layout::logicalpixels(b.top, dpi),
              layout::logicalpixels(b.left + b.width, dpi),
              layout::logicalpixels(b.top + b.height, dpi)};
}

HWND control(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exstyle, RECT r,
             HWND parent, int id) {
  HWND h = CreateWindowExW(exstyle, cls, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left,
                           r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  return h;
}

} // namespace

frmquendle::frmquendle() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = windowproc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
  wc.lpszClassName = classname;
  RegisterClassW(&wc);

  HMENU bar = CreateMenu();
  mnufile = CreatePopupMenu();
  AppendMenuW(mnufile, MF_STRING, idmnuprint, w(texts::mnuprint));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnufile), w(texts::mnufile));

  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);

  // No border and no sizing frame; a tool window stays off the task bar.
  const DWORD style = WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exstyle = WS_EX_TOOLWINDOW;
  RECT frame{0, 0, layout::logicalpixels(layout::clientwidth, dpi),
             layout::logicalpixels(layout::clientheight, dpi)};
  AdjustWindowRectEx(&frame, style, TRUE, exstyle);
  hwnd_ = CreateWindowExW(exstyle, classname, w(texts::caption), style, CW_USEDEFAULT,
                          CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                          nullptr, bar, instance, this);

  // Created in tab order.
  Picture1 = std::make_unique<picturebox>(hwnd_, idpicture1, pixels(layout::picture1, dpi));
  Text1 = control(L"EDIT", w(texts::initialtext), ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                  pixels(layout::text1, dpi), hwnd_, idtext1);
  SendMessageW(Text1, EM_SETLIMITTEXT, 0, 0); // no limit of its own
  Command1 = control(L"BUTTON", w(texts::command1), BS_PUSHBUTTON, 0, pixels(layout::command1, dpi),
                     hwnd_, idcommand1);

  // No frame means no close box: Alt+F4 comes from the system, Ctrl+Q from us.
  ACCEL close{FCONTROL | FVIRTKEY, 'Q', idclose};
  keys_ = CreateAcceleratorTableW(&close, 1);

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
  const code39::drawoutcome outcome = code39::drawsymbol(*Picture1, text, upperbyuserlocale);
  if (!outcome.drawn()) {
    UpdateWindow(Picture1->hwnd()); // the cleared picture, behind the message
    showmessage(messages::refused(outcome));
  }
}

void frmquendle::mnuprint_Click() {
  ShowWindow(Text1, SW_HIDE);
  ShowWindow(Command1, SW_HIDE);
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = hwnd_;
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  const bool found = PrintDlgW(&pd) && pd.hDC;
  const bool printed = found && printimage(pd.hDC);
  if (pd.hDC)
    DeleteDC(pd.hDC);
  if (pd.hDevMode)
    GlobalFree(pd.hDevMode);
  if (pd.hDevNames)
    GlobalFree(pd.hDevNames);
  ShowWindow(Text1, SW_SHOW);
  ShowWindow(Command1, SW_SHOW);
  if (!found)
    showmessage(messages::noprinter());
  else if (!printed)
    showmessage(messages::printfailed());
}

// Replays the kept drawing at the printer's resolution, 1440 twips to the
// inch: a screen bitmap would print a narrow bar as 1.33 pixels stretched.
bool frmquendle::printimage(HDC printer) {
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = w(texts::printjob);
  if (StartDocW(printer, &doc) <= 0)
    return false;
  if (StartPage(printer) <= 0) {
    AbortDoc(printer);
    return false;
  }
  const double kx = GetDeviceCaps(printer, LOGPIXELSX) / double(layout::twipsperinch);
  const double ky = GetDeviceCaps(printer, LOGPIXELSY) / double(layout::twipsperinch);
  // The device's origin is the printable corner, not the paper's.
  const int offx = GetDeviceCaps(printer, PHYSICALOFFSETX);
  const int offy = GetDeviceCaps(printer, PHYSICALOFFSETY);
  const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  const auto fill = [&](int x, int y, int width, int height, COLORREF c) {
    const int x0 = layout::printmargin + x, y0 = layout::printmargin + y;
    RECT r{static_cast<LONG>(x0 * kx + 0.5) - offx, static_cast<LONG>(y0 * ky + 0.5) - offy,
           static_cast<LONG>((x0 + width) * kx + 0.5) - offx,
           static_cast<LONG>((y0 + height) * ky + 0.5) - offy};
    SetDCBrushColor(printer, c);
    FillRect(printer, &r, brush);
  };

  // The client area with its background where the hidden controls stood.
  fill(0, 0, layout::clientwidth, layout::clientheight, GetSysColor(COLOR_MENU));
  const layout::box& p = layout::picture1;
  fill(p.left, p.top, p.width, p.height, Picture1->background());
  int left, top, right, bottom;
  if (Picture1->kept().bounds(left, top, right, bottom))
    fill(p.left + left - layout::quietzone, p.top + top - layout::quietzone,
         right - left + 2 * layout::quietzone, bottom - top + 2 * layout::quietzone,
         RGB(255, 255, 255));
  Picture1->kept().replay([&](int x, int y, int width, int height, code39::color c) {
    // Clipped to the picture area.
    const int right = std::min(x + width, p.width), bottom = std::min(y + height, p.height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x < right && y < bottom)
      fill(p.left + x, p.top + y, right - x, bottom - y, colorref(c));
  });

  if (EndPage(printer) <= 0) {
    AbortDoc(printer);
    return false;
  }
  return EndDoc(printer) > 0;
}

void frmquendle::showmessage(const std::u16string& text) {
  MessageBoxW(hwnd_, w(text.c_str()), w(messages::title), MB_OK | MB_ICONWARNING);
}

LRESULT CALLBACK frmquendle::windowproc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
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
    switch (LOWORD(wp)) {
    case idcommand1:
      if (HIWORD(wp) == BN_CLICKED)
        Command1_Click();
      return 0;
    case idmnuprint:
      mnuprint_Click();
      return 0;
    case idclose:
      PostMessageW(hwnd_, WM_CLOSE, 0, 0);
      return 0;
    }
    return 0; // Enter and Escape do nothing
  case WM_NCHITTEST: {
    // Dragging the window by its background moves it: it has no title bar.
    const LRESULT hit = DefWindowProcW(hwnd_, msg, wp, lp);
    return hit == HTCLIENT ? HTCAPTION : hit;
  }
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}
