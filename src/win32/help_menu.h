#pragma once

#include <windows.h>

// The "?" menu with "Informazioni su Quendle…": the version, the copyright
// and the licence's words, in a message box over the window.
class help_menu {
public:
  // Adds the menu at the end of the bar.
  explicit help_menu(HMENU bar);

  // Shows the box for the menu's command, owned by window; false for any
  // other command.
  bool command(int id, HWND window) const;
};
