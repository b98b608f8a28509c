/*
 * Builds the options menu on a given bar and keeps its choices in the user's registry. The
 * constructor reads the kept values, puts an offered value in place of one the menu lacks, then
 * creates the items and marks them. After that command changes options_, writes the one value and
 * calls show, which sets the marks again from options_. The menu itself is never read back, so
 * options_ alone holds the state.
 */
#include "win32/options_menu.h"

#include "messages/texts.h"

#include <algorithm>
#include <iterator>

namespace {

// Clear of the window's own command identifiers: the items, then a ratio
// an item from id_ratio, a reduction an item from id_reduce.
enum : int {
  // Ratio identifiers must stay below id_advice, which leaves room for nine; the reductions come
  // last, so they can grow without meeting another item here.
  id_mnucaption = 201,
  id_mnucheck,
  id_mnufullascii,
  id_ratio = 210,
  id_advice = 219,
  id_reduce = 220
};

constexpr int reductions = symbol_geometry::max_reduction + 1;
// The constructor runs through the texts with the same index as the choices. A table of another
// length would read past its end or leave a choice out of the menu.
static_assert(std::size(texts::mnureduce_items) == reductions);
static_assert(std::size(texts::mnuratio_items) == std::size(symbol_geometry::ratios));
constexpr int ratios = int(std::size(symbol_geometry::ratios));

constexpr wchar_t key[] = L"Software\\Quendle";
constexpr wchar_t caption_value[] = L"TextUnderBars";
constexpr wchar_t check_value[] = L"CheckCharacter";
constexpr wchar_t full_ascii_value[] = L"FullAscii";
// The ratio in tenths, the reduction in hundredths of a millimetre.
constexpr wchar_t ratio_value[] = L"Ratio";
constexpr wchar_t reduction_value[] = L"Reduction";

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

// A kept choice: a DWORD of 0 or 1. Anything else there (a text, another
// number: an edited or damaged key) is off, and said.
bool read_flag(const wchar_t* name, bool& unreadable) {
  DWORD value = 0, size = sizeof value;
  const LSTATUS got =
      RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
  // A value never written is the normal first run: off, and not reported as unreadable.
  if (got == ERROR_FILE_NOT_FOUND)
    return false;
  // RRF_RT_REG_DWORD makes a value of another type an error, so a text ends here too. The flag is
  // only set, never cleared, so one variable can serve several reads.
  if (got != ERROR_SUCCESS || value > 1) {
    unreadable = true;
    return false;
  }
  return value == 1;
}

// Gives otherwise for a missing value and for one of the wrong type alike; unlike read_flag it
// reports neither. The range is left to the caller.
DWORD read_value(const wchar_t* name, DWORD otherwise) {
  DWORD value = 0, size = sizeof value;
  return RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
                 ERROR_SUCCESS
             ? value
             : otherwise;
}

bool write_value(const wchar_t* name, DWORD value) {
  HKEY h = nullptr;
  // Opens the key or creates it, so the first change on a new account needs no preparation.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const bool written = RegSetValueExW(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                      sizeof value) == ERROR_SUCCESS;
  RegCloseKey(h);
  return written;
}

UINT checked(bool on) { return on ? MF_CHECKED : MF_UNCHECKED; }

// A ratio that is not in the table gives index 0, so the result can always be used as an index.
int ratio_index(int tenths) {
  const auto* at =
      std::find(std::begin(symbol_geometry::ratios), std::end(symbol_geometry::ratios), tenths);
  return at == std::end(symbol_geometry::ratios) ? 0
                                                 : int(at - std::begin(symbol_geometry::ratios));
}

} // namespace

options_menu::options_menu(HMENU bar) {
  options_.caption = read_flag(caption_value, unreadable_);
  options_.check_character = read_flag(check_value, unreadable_);
  options_.full_ascii = read_flag(full_ascii_value, unreadable_);
  // A kept value the menu does not offer (an edited registry) is the default.
  options_.ratio_tenths = symbol_geometry::ratios[ratio_index(
      int(read_value(ratio_value, DWORD(options_.ratio_tenths))))];
  const DWORD reduction = read_value(reduction_value, 0);
  // Compared while still unsigned: 0xFFFFFFFF turned into an int first would be -1 and pass as
  // below the limit.
  options_.reduction = reduction < DWORD(reductions) ? int(reduction) : 0;

  // A submenu appended with MF_POPUP is destroyed with its parent menu, so the handles are kept
  // only to set marks and are not freed by this class.
  mnuoptions = CreatePopupMenu();
  AppendMenuW(mnuoptions, MF_STRING, id_mnucaption, w(texts::mnucaption));
  AppendMenuW(mnuoptions, MF_STRING, id_mnucheck, w(texts::mnucheck));
  AppendMenuW(mnuoptions, MF_STRING, id_mnufullascii, w(texts::mnufullascii));
  mnuratio = CreatePopupMenu();
  for (int i = 0; i < ratios; ++i)
    AppendMenuW(mnuratio, MF_STRING, id_ratio + i, w(texts::mnuratio_items[i]));
  // Windows' menus show no tooltips: the advice stands under the choices.
  AppendMenuW(mnuratio, MF_SEPARATOR, 0, nullptr);
  // Greyed, so it cannot be chosen, and numbered outside the ratio range, so the radio marks never
  // touch it.
  AppendMenuW(mnuratio, MF_STRING | MF_GRAYED, id_advice, w(texts::ratio_advice));
  AppendMenuW(mnuoptions, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuratio), w(texts::mnuratio));
  mnureduce = CreatePopupMenu();
  for (int i = 0; i < reductions; ++i)
    AppendMenuW(mnureduce, MF_STRING, id_reduce + i, w(texts::mnureduce_items[i]));
  AppendMenuW(mnuoptions, MF_POPUP, reinterpret_cast<UINT_PTR>(mnureduce), w(texts::mnureduce));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuoptions), w(texts::mnuoptions));
  show();
}

void options_menu::show() const {
  CheckMenuItem(mnuoptions, id_mnucaption, MF_BYCOMMAND | checked(options_.caption));
  CheckMenuItem(mnuoptions, id_mnucheck, MF_BYCOMMAND | checked(options_.check_character));
  CheckMenuItem(mnuoptions, id_mnufullascii, MF_BYCOMMAND | checked(options_.full_ascii));
  const int ratio = id_ratio + ratio_index(options_.ratio_tenths);
  // Marks one item and clears the others in the range, so the range has to span exactly the
  // choices: index 1 marks identifier 211 and clears the rest from 210 on.
  CheckMenuRadioItem(mnuratio, id_ratio, id_ratio + ratios - 1, ratio, MF_BYCOMMAND);
  CheckMenuRadioItem(mnureduce, id_reduce, id_reduce + reductions - 1,
                     id_reduce + options_.reduction, MF_BYCOMMAND);
}

// The choice changes in memory even when the write fails, so it holds for this run; kept_ then
// tells that it was not stored. Each change overwrites kept_, so it speaks of the last one only.
bool options_menu::command(int id) {
  // Written as soon as changed: a crash later loses nothing.
  if (id == id_mnucaption) {
    options_.caption = !options_.caption;
    kept_ = write_value(caption_value, options_.caption);
  } else if (id == id_mnucheck) {
    options_.check_character = !options_.check_character;
    kept_ = write_value(check_value, options_.check_character);
  } else if (id == id_mnufullascii) {
    options_.full_ascii = !options_.full_ascii;
    kept_ = write_value(full_ascii_value, options_.full_ascii);
  } else if (id >= id_ratio && id < id_ratio + ratios) {
    // The identifier's distance from id_ratio is the table index: 211 takes ratios[1].
    options_.ratio_tenths = symbol_geometry::ratios[id - id_ratio];
    kept_ = write_value(ratio_value, DWORD(options_.ratio_tenths));
  } else if (id >= id_reduce && id < id_reduce + reductions) {
    options_.reduction = id - id_reduce;
    kept_ = write_value(reduction_value, DWORD(options_.reduction));
  } else {
    // Leaves before show, with the options and kept_ as they were.
    return false;
  }
  show();
  return true;
}
