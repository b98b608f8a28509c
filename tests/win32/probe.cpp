// Looks at the running Quendle window from another process, as a tester
// would with Spy++: sizes in pixels and twips, styles, controls, messages.
// Also reads what the program wrote: an EMF file, or the clipboard.
// usage: probe layout [DPI] | accessible | focus | message | dismiss | dialog | printer_dpi |
//        awareness | dpichange DPI DX DY | emf FILE.emf OUT.bmp DPI | clipboard OUTDIR |
//        tooltip
//        labels [dismiss]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

#include <commctrl.h>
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

// A visible dialog the window owns with a title: a message box when it
// must have a message text. (Wine's save dialog leaves an untitled one
// behind.)
HWND owned_dialog(bool message) {
  HWND main = FindWindowW(L"QuendleMain", L"Quendle");
  HWND box = nullptr;
  while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)))
    if (GetWindow(box, GW_OWNER) == main && IsWindowVisible(box) && !text(box).empty() &&
        (!message || GetDlgItem(box, 0xFFFF)))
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

HWND message_box() { return owned_dialog(true); }

// The open menus and the tooltips a window owns, in its process.
struct menus_seen {
  DWORD pid;
  HWND main;
  std::vector<int> widths;
  std::wstring tips;
};

BOOL CALLBACK find_menus(HWND h, LPARAM lp) {
  auto* f = reinterpret_cast<menus_seen*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != f->pid || !IsWindowVisible(h))
    return TRUE;
  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  RECT r{};
  GetWindowRect(h, &r);
  if (std::wcscmp(cls, L"#32768") == 0)
    f->widths.push_back(int(r.right - r.left));
  else if (std::wcscmp(cls, TOOLTIPS_CLASSW) == 0 && GetWindow(h, GW_OWNER) == f->main)
    f->tips += L"tip=" + text(h) + L"\n";
  return TRUE;
}

struct tooltip_search {
  HWND owner, found;
};

BOOL CALLBACK find_tooltip(HWND h, LPARAM lp) {
  auto* f = reinterpret_cast<tooltip_search*>(lp);
  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  if (std::wcscmp(cls, TOOLTIPS_CLASSW) == 0 && GetWindow(h, GW_OWNER) == f->owner) {
    f->found = h;
    return FALSE;
  }
  return TRUE;
}

// The text of the tooltip the window shows over its picture; empty when it
// has none. The tool's description and the text's buffer are placed at one
// address in both processes, as for WM_DPICHANGED, and read back from the
// window's.
std::wstring picture_tooltip(HWND main) {
  tooltip_search f{main, nullptr};
  EnumWindows(find_tooltip, reinterpret_cast<LPARAM>(&f));
  if (!f.found)
    return L"";
  struct block {
    TOOLINFOW tool;
    wchar_t text[1024];
  };
  DWORD pid = 0;
  GetWindowThreadProcessId(main, &pid);
  HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ, FALSE, pid);
  if (!process)
    return L"(cannot open the window's process)";
  std::wstring said = L"(cannot place the request in the window's process)";
  for (std::uintptr_t at = 0x20000000; at < 0x70000000; at += 0x01000000) {
    auto* here = static_cast<block*>(VirtualAlloc(reinterpret_cast<void*>(at), sizeof(block),
                                                  MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!here)
      continue;
    void* there =
        VirtualAllocEx(process, here, sizeof(block), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (there == here) {
      here->tool.cbSize = sizeof(TOOLINFOW);
      here->tool.hwnd = main;
      here->tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(main, 101));
      here->tool.lpszText = here->text;
      here->text[0] = L'\0';
      if (WriteProcessMemory(process, there, here, sizeof(block), nullptr)) {
        SendMessageW(f.found, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(there));
        block answer{};
        if (ReadProcessMemory(process, there, &answer, sizeof answer, nullptr)) {
          answer.text[1023] = L'\0';
          said = answer.text;
        }
      }
    }
    if (there)
      VirtualFreeEx(process, there, 0, MEM_RELEASE);
    VirtualFree(here, 0, MEM_RELEASE);
    if (there == here)
      break;
  }
  CloseHandle(process);
  return said;
}

// A 24-bit BMP of a DIB section, for zbarimg.
bool save_bmp(const char* path, const BITMAPINFOHEADER& h, const void* bits, std::size_t size) {
  BITMAPFILEHEADER f{};
  f.bfType = 0x4D42;
  f.bfOffBits = sizeof f + sizeof h;
  f.bfSize = static_cast<DWORD>(f.bfOffBits + size);
  FILE* out = std::fopen(path, "wb");
  if (!out)
    return false;
  std::fwrite(&f, sizeof f, 1, out);
  std::fwrite(&h, sizeof h, 1, out);
  std::fwrite(bits, 1, size, out);
  return std::fclose(out) == 0;
}

bool save_bytes(const std::string& path, const void* p, std::size_t size) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out)
    return false;
  std::fwrite(p, 1, size, out);
  return std::fclose(out) == 0;
}

// Each four-cornered polygon of a metafile as the rectangle it fills.
template <class Point> void print_polygons(const DWORD* counts, DWORD n, const Point* p) {
  for (DWORD i = 0; i < n; p += counts[i], ++i) {
    if (counts[i] != 4) {
      std::printf("polygon of %lu points\n", counts[i]);
      continue;
    }
    const long l = std::min({p[0].x, p[1].x, p[2].x, p[3].x}),
               r = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    const long t = std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
               b = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    std::printf("rect=%ld,%ld,%ld,%ld\n", l, t, r - l, b - t);
  }
}

int CALLBACK record(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM) {
  switch (r->iType) {
  case EMR_POLYPOLYGON16: {
    const auto* pp = reinterpret_cast<const EMRPOLYPOLYGON16*>(r);
    print_polygons(pp->aPolyCounts, pp->nPolys,
                   reinterpret_cast<const POINTS*>(pp->aPolyCounts + pp->nPolys));
    break;
  }
  case EMR_POLYPOLYGON: {
    const auto* pp = reinterpret_cast<const EMRPOLYPOLYGON*>(r);
    print_polygons(pp->aPolyCounts, pp->nPolys,
                   reinterpret_cast<const POINTL*>(pp->aPolyCounts + pp->nPolys));
    break;
  }
  case EMR_RECTANGLE:
    std::puts("rectangle record");
    break;
  case EMR_STRETCHDIBITS:
  case EMR_BITBLT:
  case EMR_STRETCHBLT:
  case EMR_SETDIBITSTODEVICE:
    std::puts("bitmap record");
    break;
  }
  return 1;
}

// The metafile's frame, its rectangles, and the metafile played at dpi.
int emf(const char* file, const char* bmp, int dpi) {
  HENHMETAFILE m = GetEnhMetaFileA(file);
  if (!m)
    return 1;
  ENHMETAHEADER h{};
  GetEnhMetaFileHeader(m, sizeof h, &h);
  std::printf("frame=%ld,%ld\n", h.rclFrame.right - h.rclFrame.left,
              h.rclFrame.bottom - h.rclFrame.top);
  EnumEnhMetaFile(nullptr, m, record, nullptr, nullptr);
  // The frame in pixels at dpi.
  const int w = static_cast<int>((h.rclFrame.right - h.rclFrame.left) * dpi / 2540.0 + 0.5);
  const int ht = static_cast<int>((h.rclFrame.bottom - h.rclFrame.top) * dpi / 2540.0 + 0.5);
  BITMAPINFOHEADER bi{};
  bi.biSize = sizeof bi;
  bi.biWidth = w;
  bi.biHeight = ht;
  bi.biPlanes = 1;
  bi.biBitCount = 24;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP section =
      CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc, section);
  RECT all{0, 0, w, ht};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  PlayEnhMetaFile(dc, m, &all);
  GdiFlush();
  std::printf("played=%dx%d\n", w, ht);
  const std::size_t size = static_cast<std::size_t>((w * 3 + 3) / 4 * 4) * ht;
  const bool saved = save_bmp(bmp, bi, bits, size);
  DeleteDC(dc);
  DeleteObject(section);
  DeleteEnhMetaFile(m);
  return saved ? 0 : 1;
}

// What the clipboard holds: its formats by name, and each picture saved.
int clipboard(const std::string& dir) {
  if (!OpenClipboard(nullptr))
    return 1;
  for (UINT f = 0; (f = EnumClipboardFormats(f));) {
    char name[256] = {};
    if (f == CF_ENHMETAFILE)
      std::strcpy(name, "CF_ENHMETAFILE");
    else if (f == CF_DIB)
      std::strcpy(name, "CF_DIB");
    else if (!GetClipboardFormatNameA(f, name, sizeof name))
      std::snprintf(name, sizeof name, "#%u", f);
    std::printf("format=%s\n", name);
  }
  if (HANDLE t = GetClipboardData(CF_UNICODETEXT)) {
    out(L"text=" + std::wstring(static_cast<const wchar_t*>(GlobalLock(t))));
    GlobalUnlock(t);
  }
  if (HANDLE dib = GetClipboardData(CF_DIB)) {
    const auto* h = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    std::printf("dib=%ldx%ld,%d bits,%ld ppm\n", h->biWidth, h->biHeight, h->biBitCount,
                h->biXPelsPerMeter);
    const std::size_t size = GlobalSize(dib);
    BITMAPFILEHEADER f{};
    f.bfType = 0x4D42;
    f.bfSize = static_cast<DWORD>(sizeof f + size);
    f.bfOffBits = static_cast<DWORD>(sizeof f + h->biSize + h->biClrUsed * sizeof(RGBQUAD));
    std::string bytes(reinterpret_cast<const char*>(&f), sizeof f);
    bytes.append(reinterpret_cast<const char*>(h), size);
    save_bytes(dir + "/clip.bmp", bytes.data(), bytes.size());
    GlobalUnlock(dib);
  }
  if (HANDLE png = GetClipboardData(RegisterClipboardFormatA("PNG"))) {
    save_bytes(dir + "/clip.png", GlobalLock(png), GlobalSize(png));
    GlobalUnlock(png);
  }
  if (HANDLE m = GetClipboardData(CF_ENHMETAFILE)) {
    const auto emf = static_cast<HENHMETAFILE>(m);
    std::string bytes(GetEnhMetaFileBits(emf, 0, nullptr), '\0');
    GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data()));
    save_bytes(dir + "/clip.emf", bytes.data(), bytes.size());
  }
  CloseClipboard();
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  SetProcessDPIAware();
  const char* what = argc > 1 ? argv[1] : "layout";
  if (std::strcmp(what, "emf") == 0 && argc == 5)
    return emf(argv[2], argv[3], std::atoi(argv[4]));
  if (std::strcmp(what, "clipboard") == 0 && argc == 3)
    return clipboard(argv[2]);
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
  if (std::strcmp(what, "menus") == 0) {
    // The window's open menus, widest first, and the tooltips it shows
    // beside them.
    menus_seen found{0, main, {}, {}};
    GetWindowThreadProcessId(main, &found.pid);
    EnumWindows(find_menus, reinterpret_cast<LPARAM>(&found));
    std::sort(found.widths.rbegin(), found.widths.rend());
    std::wstring widths;
    for (int wd : found.widths)
      widths += (widths.empty() ? L"" : L",") + std::to_wstring(wd);
    out(L"menus=" + widths);
    if (!found.tips.empty())
      out(found.tips.substr(0, found.tips.size() - 1));
    return 0;
  }
  if (std::strcmp(what, "tooltip") == 0) {
    out(L"tooltip=" + picture_tooltip(main));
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
  if (std::strcmp(what, "labels") == 0) {
    // The labels dialog: where it and its preview stand, what its lines
    // say, and a dialog it opened (the save dialog, a message).
    HWND dlg = nullptr, d = nullptr;
    while ((d = FindWindowExW(nullptr, d, L"#32770", L"Etichette")))
      if (GetWindow(d, GW_OWNER) == main && IsWindowVisible(d))
        dlg = d;
    if (!dlg)
      return 1;
    RECT r{};
    GetWindowRect(dlg, &r);
    out(rect(L"rect", r));
    const struct {
      const wchar_t* name;
      int id;
    } fields[] = {{L"sheet", 300},     {L"copies", 303},       {L"start", 312},
                  {L"x", 313},         {L"printer_line", 317}, {L"preview", 320},
                  {L"page_line", 322}, {L"next", 323},         {L"status", 328},
                  {L"export", 331},    {L"print", 329},        {L"quality0", 324},
                  {L"quality3", 327},  {L"text", 333},         {L"from_table", 334},
                  {L"table", 335},     {L"fields", 337},       {L"code", 338},
                  {L"line1", 339},     {L"line2", 340},        {L"line3", 341}};
    for (const auto& f : fields) {
      HWND h = GetDlgItem(dlg, f.id);
      GetWindowRect(h, &r);
      out(rect(f.name, r));
      out(std::wstring(f.name) + L".text=" + text(h));
      out(std::wstring(f.name) + L".enabled=" + std::to_wstring(IsWindowEnabled(h) ? 1 : 0));
    }
    // The status's lines and whether it scrolls; the sheet list's width
    // beside its field's.
    const HWND status = GetDlgItem(dlg, 328);
    out(L"status.lines=" + std::to_wstring(SendMessageW(status, EM_GETLINECOUNT, 0, 0)));
    out(L"status.scrolls=" +
        std::to_wstring((GetWindowLongW(status, GWL_STYLE) & WS_VSCROLL) ? 1 : 0));
    const HWND sheet = GetDlgItem(dlg, 300);
    GetWindowRect(sheet, &r);
    out(L"sheet.width=" + std::to_wstring(r.right - r.left));
    out(L"sheet.dropped=" + std::to_wstring(SendMessageW(sheet, CB_GETDROPPEDWIDTH, 0, 0)));
    // The control with the keyboard focus, by its identifier.
    GUITHREADINFO focus{};
    focus.cbSize = sizeof focus;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dlg, nullptr), &focus) && focus.hwndFocus)
      out(L"focus=" + std::to_wstring(GetDlgCtrlID(focus.hwndFocus)));
    out(L"from_table.checked=" + std::to_wstring(IsDlgButtonChecked(dlg, 334) == BST_CHECKED));
    // "labels dismiss": its message boxes answered OK, as Return would.
    const bool dismiss = argc > 2 && std::strcmp(argv[2], "dismiss") == 0;
    HWND box = nullptr;
    while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)))
      if (GetWindow(box, GW_OWNER) == dlg && IsWindowVisible(box) && !text(box).empty()) {
        GetWindowRect(box, &r);
        out(L"owned.title=" + text(box));
        out(rect(L"owned.rect", r));
        if (HWND m = GetDlgItem(box, 0xFFFF)) {
          out(L"owned.message=" + text(m));
          if (dismiss)
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
      }
    return 0;
  }
  if (std::strcmp(what, "verify") == 0) {
    // The Verifica stampa dialog: the grades' lines, the table's first
    // line and where the profile stands; or the question for a resolution.
    HWND dlg = owned_dialog(false);
    if (!dlg || text(dlg) != L"Verifica stampa")
      return 1;
    RECT r{};
    if (HWND summary = GetDlgItem(dlg, 100)) {
      std::wstring lines;
      for (const wchar_t c : text(summary))
        if (c != L'\r')
          lines += c == L'\n' ? L'|' : c;
      out(L"summary=" + lines);
      const std::wstring table = text(GetDlgItem(dlg, 101));
      out(L"table=" + table.substr(0, table.find(L'\r')));
      GetWindowRect(GetDlgItem(dlg, 102), &r);
      out(rect(L"picture", r));
    }
    if (HWND question = GetDlgItem(dlg, 103)) {
      out(L"question=" + text(question));
      out(L"field=" + text(GetDlgItem(dlg, 105)));
    }
    GetWindowRect(dlg, &r);
    out(rect(L"rect", r));
    return 0;
  }
  if (std::strcmp(what, "dialog") == 0) {
    // A dialog the window opened (a message box, the save dialog): its
    // title and where it stands.
    HWND dlg = owned_dialog(false);
    if (!dlg)
      return 1;
    RECT r{};
    GetWindowRect(dlg, &r);
    out(L"title=" + text(dlg));
    out(rect(L"rect", r));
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
