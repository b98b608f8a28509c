// Looks at the running Quendle window from another process, as a tester
// would with Spy++: sizes in pixels and twips, styles, controls, messages.
// usage: probe layout [DPI] | accessible | focus | message | dismiss | printer_dpi |
//        awareness | dpichange DPI DX DY
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <windows.h>

#include <commdlg.h>
#include <oleacc.h>

namespace {

void out(const std::wstring& s) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string u(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, u.data(), n, nullptr, nullptr);
  std::fputs(u.c_str(), stdout);
  std::fputs("\n", stdout);
}

std::wstring text(HWND h) {
  wchar_t buf[4096] = {};
  SendMessageW(h, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buf));
  return buf;
}

std::wstring rect(const wchar_t* name, const RECT& r) {
  return std::wstring(name) + L"=" + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) +
         L"," + std::to_wstring(r.right - r.left) + L"," + std::to_wstring(r.bottom - r.top);
}

const struct {
  const wchar_t* name;
  int id;
} controls[] = {{L"Picture1", 101}, {L"Text1", 102}, {L"Command1", 103}};

std::wstring hex(HRESULT hr) {
  wchar_t buf[16];
  swprintf(buf, 16, L"%08lx", static_cast<unsigned long>(hr));
  return buf;
}

// What a screen reader reads of a control through MSAA: name, description
// and role of its client object. A property it cannot get is shown with the
// HRESULT it got instead.
void accessible(const wchar_t* name, HWND h) {
  const std::wstring n(name);
  IAccessible* acc = nullptr;
  const HRESULT found =
      AccessibleObjectFromWindow(h, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc));
  if (FAILED(found) || !acc) {
    out(n + L".acc=none " + hex(found));
    return;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const auto text = [&](const wchar_t* what, HRESULT hr, BSTR s) {
    out(n + L"." + what + L"=" + (hr == S_OK && s ? std::wstring(s) : L"(none " + hex(hr) + L")"));
    SysFreeString(s);
  };
  BSTR s = nullptr;
  HRESULT hr = acc->get_accName(self, &s);
  text(L"acc_name", hr, s);
  s = nullptr;
  hr = acc->get_accDescription(self, &s);
  text(L"acc_description", hr, s);
  VARIANT role{};
  hr = acc->get_accRole(self, &role);
  out(n + L".acc_role=" + (hr == S_OK && role.vt == VT_I4 ? std::to_wstring(role.lVal) : hex(hr)));
  acc->Release();
}

HWND message_box() {
  HWND main = FindWindowW(L"QuendleMain", L"Quendle");
  HWND box = nullptr;
  while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)))
    if (GetWindow(box, GW_OWNER) == main && IsWindowVisible(box))
      return box;
  return nullptr;
}

// Wine passes WM_DPICHANGED's rectangle to another process as a bare
// address, as Windows does for its own messages between processes only when
// it knows them. The rectangle goes to the same address in both processes,
// so that the window reads it whichever way the pointer travels.
RECT* shared_rect(HWND window, const RECT& r) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  if (!process)
    return nullptr;
  RECT* found = nullptr;
  for (std::uintptr_t at = 0x20000000; at < 0x70000000 && !found; at += 0x01000000) {
    void* here = VirtualAlloc(reinterpret_cast<void*>(at), sizeof r, MEM_RESERVE | MEM_COMMIT,
                              PAGE_READWRITE);
    if (!here)
      continue;
    void* there = VirtualAllocEx(process, here, sizeof r, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (there == here && WriteProcessMemory(process, there, &r, sizeof r, nullptr)) {
      found = static_cast<RECT*>(here);
      *found = r;
    } else {
      if (there)
        VirtualFreeEx(process, there, 0, MEM_RELEASE);
      VirtualFree(here, 0, MEM_RELEASE);
    }
  }
  CloseHandle(process);
  return found;
}

} // namespace

int main(int argc, char** argv) {
  SetProcessDPIAware();
  const char* what = argc > 1 ? argv[1] : "layout";
  HWND main = FindWindowW(L"QuendleMain", L"Quendle");
  if (!main) {
    std::puts("no window");
    return 1;
  }
  if (std::strcmp(what, "layout") == 0) {
    // Twips at the screen's DPI, or at the one a WM_DPICHANGED gave.
    HDC dc = GetDC(nullptr);
    const int dpi = argc > 2 ? std::atoi(argv[2]) : GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    RECT client, window;
    GetClientRect(main, &client);
    GetWindowRect(main, &window);
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    const LONG style = GetWindowLongW(main, GWL_STYLE);
    const LONG exstyle = GetWindowLongW(main, GWL_EXSTYLE);
    out(L"dpi=" + std::to_wstring(dpi));
    out(L"caption=" + text(main));
    out(L"client_twips=" + std::to_wstring(client.right * 1440 / dpi) + L"x" +
        std::to_wstring(client.bottom * 1440 / dpi));
    out(L"client_pixels=" + std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom));
    out(L"client_origin=" + std::to_wstring(origin.x) + L"," + std::to_wstring(origin.y));
    out(rect(L"window", window));
    out(L"sizing_frame=" + std::to_wstring((style & WS_THICKFRAME) ? 1 : 0));
    out(L"caption_bar=" + std::to_wstring((style & WS_CAPTION) == WS_CAPTION ? 1 : 0));
    out(L"tool_window=" + std::to_wstring((exstyle & WS_EX_TOOLWINDOW) ? 1 : 0));
    for (const auto& c : controls) {
      HWND h = GetDlgItem(main, c.id);
      RECT r{};
      GetWindowRect(h, &r);
      out(rect(c.name, r));
      out(std::wstring(c.name) + L".visible=" + std::to_wstring(IsWindowVisible(h) ? 1 : 0));
      MapWindowPoints(HWND_DESKTOP, main, reinterpret_cast<POINT*>(&r), 2);
      out(rect((std::wstring(c.name) + L".client").c_str(), r));
    }
    out(L"Text1.text=" + text(GetDlgItem(main, 102)));
    // The text's width in pixels, first to last character: it follows the
    // font's size.
    HWND edit = GetDlgItem(main, 102);
    const int length = static_cast<int>(text(edit).size());
    const LRESULT first = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
    const LRESULT last = SendMessageW(edit, EM_POSFROMCHAR, length > 0 ? length - 1 : 0, 0);
    out(L"Text1.extent=" +
        std::to_wstring(static_cast<short>(LOWORD(last)) - static_cast<short>(LOWORD(first))));
    out(L"Text1.limit=" + std::to_wstring(static_cast<unsigned long>(
                              SendMessageW(GetDlgItem(main, 102), EM_GETLIMITTEXT, 0, 0))));
    // Tab order as the dialog manager walks it, from the picture on.
    std::wstring order;
    HWND at = GetDlgItem(main, 101);
    for (int i = 0; i < 3 && at; ++i, at = GetNextDlgTabItem(main, at, FALSE)) {
      for (const auto& c : controls)
        if (GetDlgCtrlID(at) == c.id)
          order += (order.empty() ? L"" : L",") + std::wstring(c.name);
    }
    out(L"taborder=" + order);
    out(L"Command1.text=" + text(GetDlgItem(main, 103)));
    out(L"Command1.default=" +
        std::to_wstring(
            (GetWindowLongW(GetDlgItem(main, 103), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON ? 1 : 0));
    return 0;
  }
  if (std::strcmp(what, "accessible") == 0) {
    CoInitialize(nullptr);
    for (const auto& c : controls)
      accessible(c.name, GetDlgItem(main, c.id));
    CoUninitialize();
    return 0;
  }
  if (std::strcmp(what, "focus") == 0) {
    // The control that has the keyboard focus in the window's thread.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info))
      return 1;
    std::wstring name = L"(other)";
    for (const auto& c : controls)
      if (info.hwndFocus == GetDlgItem(main, c.id))
        name = c.name;
    if (info.hwndFocus == main)
      name = L"frmquendle";
    out(name + (info.hwndMenuOwner ? L" menu" : L""));
    return 0;
  }
  if (std::strcmp(what, "awareness") == 0) {
    // 0 unaware, 1 system aware, 2 per monitor, as the window was made.
    out(std::to_wstring(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(main))));
    return 0;
  }
  if (std::strcmp(what, "dpichange") == 0 && argc > 4) {
    // As Windows does when the window reaches a monitor of another DPI: the
    // new DPI and a suggested rectangle, here the window moved by DX,DY and
    // scaled with the DPI.
    HDC dc = GetDC(nullptr);
    const int old_dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    const int dpi = std::atoi(argv[2]);
    RECT r;
    GetWindowRect(main, &r);
    RECT suggested{r.left + std::atoi(argv[3]), r.top + std::atoi(argv[4]), 0, 0};
    suggested.right = suggested.left + MulDiv(r.right - r.left, dpi, old_dpi);
    suggested.bottom = suggested.top + MulDiv(r.bottom - r.top, dpi, old_dpi);
    RECT* shared = shared_rect(main, suggested);
    if (!shared) {
      std::puts("cannot place the rectangle in the window's process");
      return 1;
    }
    SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(shared));
    out(rect(L"suggested", suggested));
    return 0;
  }
  if (std::strcmp(what, "printer_dpi") == 0) {
    // The default printer's resolution, as the program's print sees it.
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!PrintDlgW(&pd) || !pd.hDC)
      return 1;
    out(std::to_wstring(GetDeviceCaps(pd.hDC, LOGPIXELSX)));
    DeleteDC(pd.hDC);
    return 0;
  }
  HWND box = message_box();
  if (!box)
    return 1;
  if (std::strcmp(what, "message") == 0) {
    out(text(GetDlgItem(box, 0xFFFF)));
    return 0;
  }
  if (std::strcmp(what, "dismiss") == 0) {
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
  }
  return 2;
}
