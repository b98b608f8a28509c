// The real window's menus, read inside the program's own process (Wine
// reads no menu of another process): every title and item has an
// underlined letter, and no letter stands twice in the bar or in a menu,
// where Windows would only move between the two items instead of choosing.
// Prints one line a menu: its title, then its items' letters.
// usage: menu_letters
#include "win32/frmquendle.h"

#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

void out(const std::wstring& s) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string u(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.c_str(), -1, u.data(), n, nullptr, nullptr);
  std::printf("%s\n", u.c_str());
}

std::wstring label(HMENU menu, int position) {
  wchar_t buf[256] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), buf, 256, MF_BYPOSITION);
  std::wstring s(buf);
  return s.substr(0, s.find(L'\t')); // without the shortcut
}

// The underlined letter, upper-cased as Windows matches it; "&&" is a
// plain ampersand. 0 when there is none.
wchar_t letter(const std::wstring& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&')
      continue;
    if (text[i + 1] == L'&') {
      ++i;
      continue;
    }
    wchar_t c[2] = {text[i + 1], 0};
    CharUpperW(c);
    return c[0];
  }
  return 0;
}

// Each letter once among these labels; says which are not.
int check(const std::wstring& where, const std::vector<std::wstring>& labels) {
  int faults = 0;
  std::wstring seen;
  for (const std::wstring& l : labels) {
    const wchar_t c = letter(l);
    if (!c) {
      out(L"FAIL: " + where + L": \u00AB" + l + L"\u00BB has no underlined letter");
      ++faults;
    } else if (seen.find(c) != std::wstring::npos) {
      out(L"FAIL: " + where + L": \u00AB" + l + L"\u00BB repeats the letter " + c);
      ++faults;
    }
    seen += c;
  }
  return faults;
}

} // namespace

int main() {
  frmquendle window; // made, not shown
  HMENU bar = GetMenu(window.hwnd());
  const int count = GetMenuItemCount(bar);
  if (count <= 0) {
    out(L"FAIL: the window has no menu bar");
    return 1;
  }
  int faults = 0;
  std::vector<std::wstring> titles;
  for (int i = 0; i < count; ++i) {
    titles.push_back(label(bar, i));
    HMENU menu = GetSubMenu(bar, i);
    std::vector<std::wstring> items;
    std::wstring line = titles.back() + L":";
    for (int j = 0; menu && j < GetMenuItemCount(menu); ++j) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE;
      GetMenuItemInfoW(menu, static_cast<UINT>(j), TRUE, &info);
      if (info.fType & MFT_SEPARATOR)
        continue;
      items.push_back(label(menu, j));
      line += L" " + items.back();
    }
    out(line);
    faults += check(titles.back(), items);
  }
  faults += check(L"the menu bar", titles);
  DestroyWindow(window.hwnd());
  return faults ? 1 : 0;
}
