#include "win32/options_menu.h"

#include "messages/texts.h"

namespace {

// Clear of the window's own command identifiers.
enum : int { id_mnucaption = 201, id_mnucheck };

constexpr wchar_t key[] = L"Software\\Quendle";
constexpr wchar_t caption_value[] = L"TextUnderBars";
constexpr wchar_t check_value[] = L"CheckCharacter";

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

// A kept choice: a DWORD of 0 or 1. Anything else there (a text, another
// number: an edited or damaged key) is off, and said.
bool read_flag(const wchar_t* name, bool& unreadable) {
  DWORD value = 0, size = sizeof value;
  const LSTATUS got =
      RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
  if (got == ERROR_FILE_NOT_FOUND)
    return false;
  if (got != ERROR_SUCCESS || value > 1) {
    unreadable = true;
    return false;
  }
  return value == 1;
}

bool write_flag(const wchar_t* name, bool on) {
  HKEY h = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const DWORD value = on ? 1 : 0;
  const bool written = RegSetValueExW(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                      sizeof value) == ERROR_SUCCESS;
  RegCloseKey(h);
  return written;
}

UINT checked(bool on) { return on ? MF_CHECKED : MF_UNCHECKED; }

} // namespace

options_menu::options_menu(HMENU bar) {
  options_.caption = read_flag(caption_value, unreadable_);
  options_.check_character = read_flag(check_value, unreadable_);
  mnuoptions = CreatePopupMenu();
  AppendMenuW(mnuoptions, MF_STRING | checked(options_.caption), id_mnucaption,
              w(texts::mnucaption));
  AppendMenuW(mnuoptions, MF_STRING | checked(options_.check_character), id_mnucheck,
              w(texts::mnucheck));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuoptions), w(texts::mnuoptions));
}

bool options_menu::command(int id) {
  bool* flag = nullptr;
  const wchar_t* name = nullptr;
  if (id == id_mnucaption) {
    flag = &options_.caption;
    name = caption_value;
  } else if (id == id_mnucheck) {
    flag = &options_.check_character;
    name = check_value;
  } else {
    return false;
  }
  *flag = !*flag;
  CheckMenuItem(mnuoptions, static_cast<UINT>(id), MF_BYCOMMAND | checked(*flag));
  // Written as soon as changed: a crash later loses nothing.
  kept_ = write_flag(name, *flag);
  return true;
}
