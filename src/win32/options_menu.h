#pragma once

#include "model/symbol_options.h"

#include <string>
#include <vector>
#include <windows.h>

// The "Opzioni" menu: the text under the bars, the check character and Full
// ASCII as checkable items, the wide-to-narrow ratio and the bar width
// reduction as submenus of radio items, all kept under
// HKEY_CURRENT_USER\Software\Quendle between runs.
class options_menu {
public:
  // Adds the menu at the end of the bar, checked as the registry says.
  explicit options_menu(HMENU bar);

  // Toggles or chooses the item a menu command names and keeps it; false
  // for any other command.
  bool command(int id);

  // Whether the last change reached the registry.
  bool kept() const { return kept_; }
  // The kept choices that were there but could not be read: they are
  // their defaults.
  const std::vector<std::u16string>& unreadable() const { return unreadable_; }

  symbol_options current() const { return options_; }

private:
  void show() const;

  HMENU mnuoptions = nullptr;
  HMENU mnuratio = nullptr;
  HMENU mnureduce = nullptr;
  symbol_options options_;
  bool kept_ = true;
  std::vector<std::u16string> unreadable_;
};
