#include "win32/help_menu.h"

#include "messages/about_text.h"
#include "messages/texts.h"

#include <string>

namespace {

// Clear of the window's and the Opzioni menu's command identifiers.
enum : int { id_mnuabout = 301 };

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

} // namespace

help_menu::help_menu(HMENU bar) {
  HMENU mnuhelp = CreatePopupMenu();
  AppendMenuW(mnuhelp, MF_STRING, id_mnuabout, w(texts::mnuabout));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuhelp), w(texts::mnuhelp));
}

bool help_menu::command(int id, HWND window) const {
  if (id != id_mnuabout)
    return false;
  // The licence's words in the box itself: the zip need not be at hand.
  const std::u16string text = about_text::summary({}) + u"\n\n" + about_text::licence();
  MessageBoxW(window, w(text.c_str()), w(texts::about_title), MB_OK | MB_ICONINFORMATION);
  return true;
}
