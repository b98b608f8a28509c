/*
 * Builds the options menu, turns its commands into changes of options_ and keeps each change in
 * the registry. The constructor reads the kept choices before it builds the items, then show sets
 * the marks; command changes one option, writes them all and calls show again. Submenu identifiers
 * are a base plus an index, so the order of the texts must match that of the values.
 */
#include "win32/options_menu.h"

#include "app/kept_settings.h"
#include "messages/texts.h"
#include "win32/registry_store.h"

#include <algorithm>
#include <iterator>

namespace {

// Clear of the window's own command identifiers: the items, then a ratio
// an item from id_ratio, a reduction an item from id_reduce.
enum : int {
  id_mnucaption = 201,
  id_mnucheck,
  id_mnufullascii,
  // Nine identifiers, 210 to 218, lie between here and id_advice; a tenth ratio would share 219
  // with the advice.
  id_ratio = 210,
  id_advice = 219,
  id_reduce = 220
};

// Reductions run from 0 to the maximum inclusive, hence one more than the maximum.
constexpr int reductions = symbol_geometry::max_reduction + 1;
static_assert(std::size(texts::mnureduce_items) == reductions);
static_assert(std::size(texts::mnuratio_items) == std::size(symbol_geometry::ratios));
constexpr int ratios = int(std::size(symbol_geometry::ratios));

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

UINT checked(bool on) { return on ? MF_CHECKED : MF_UNCHECKED; }

int ratio_index(int tenths) {
  // A value not in the list gives 0: the mark then falls on the first ratio, while options_ keeps
  // its value.
  const auto* at =
      std::find(std::begin(symbol_geometry::ratios), std::end(symbol_geometry::ratios), tenths);
  return at == std::end(symbol_geometry::ratios) ? 0
                                                 : int(at - std::begin(symbol_geometry::ratios));
}

} // namespace

options_menu::options_menu(HMENU bar) {
  kept_settings::options_reading kept = kept_settings::read_options(registry_store());
  options_ = kept.options;
  unreadable_ = std::move(kept.unreadable);

  mnuoptions = CreatePopupMenu();
  AppendMenuW(mnuoptions, MF_STRING, id_mnucaption, w(texts::mnucaption));
  AppendMenuW(mnuoptions, MF_STRING, id_mnucheck, w(texts::mnucheck));
  AppendMenuW(mnuoptions, MF_STRING, id_mnufullascii, w(texts::mnufullascii));
  mnuratio = CreatePopupMenu();
  for (int i = 0; i < ratios; ++i)
    AppendMenuW(mnuratio, MF_STRING, id_ratio + i, w(texts::mnuratio_items[i]));
  // Windows' menus show no tooltips: the advice stands under the choices.
  AppendMenuW(mnuratio, MF_SEPARATOR, 0, nullptr);
  // A grayed item sends no command, and its identifier lies outside the range show treats as radio
  // items.
  AppendMenuW(mnuratio, MF_STRING | MF_GRAYED, id_advice, w(texts::ratio_advice));
  AppendMenuW(mnuoptions, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuratio), w(texts::mnuratio));
  mnureduce = CreatePopupMenu();
  for (int i = 0; i < reductions; ++i)
    AppendMenuW(mnureduce, MF_STRING, id_reduce + i, w(texts::mnureduce_items[i]));
  AppendMenuW(mnuoptions, MF_POPUP, reinterpret_cast<UINT_PTR>(mnureduce), w(texts::mnureduce));
  // An appended popup belongs to its parent menu and is destroyed with it, so this class destroys
  // none of its handles.
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuoptions), w(texts::mnuoptions));
  show();
}

void options_menu::show() const {
  CheckMenuItem(mnuoptions, id_mnucaption, MF_BYCOMMAND | checked(options_.caption));
  CheckMenuItem(mnuoptions, id_mnucheck, MF_BYCOMMAND | checked(options_.check_character));
  CheckMenuItem(mnuoptions, id_mnufullascii, MF_BYCOMMAND | checked(options_.full_ascii));
  const int ratio = id_ratio + ratio_index(options_.ratio_tenths);
  CheckMenuRadioItem(mnuratio, id_ratio, id_ratio + ratios - 1, ratio, MF_BYCOMMAND);
  CheckMenuRadioItem(mnureduce, id_reduce, id_reduce + reductions - 1,
                     id_reduce + options_.reduction, MF_BYCOMMAND);
}

bool options_menu::command(int id) {
  if (id == id_mnucaption) {
    options_.caption = !options_.caption;
  } else if (id == id_mnucheck) {
    options_.check_character = !options_.check_character;
  } else if (id == id_mnufullascii) {
    options_.full_ascii = !options_.full_ascii;
  } else if (id >= id_ratio && id < id_ratio + ratios) {
    options_.ratio_tenths = symbol_geometry::ratios[id - id_ratio];
  } else if (id >= id_reduce && id < id_reduce + reductions) {
    // Here the offset is the value itself, not an index into a table: 220 means a reduction of 0.
    options_.reduction = id - id_reduce;
  } else {
    return false;
  }
  // Written as soon as changed: a crash later loses nothing.
  registry_store kept;
  // A failed write only clears kept_; the new choice still holds for this run.
  kept_ = kept_settings::keep_options(kept, options_);
  show();
  return true;
}
