#pragma once

#include <windows.h>

// File > "Verifica stampa…": a scan chosen, graded, and its grades shown
// beside a picture of the worst scan line's profile.
class verify_dialog {
public:
  // Modal over the owner; a message when the scan cannot be graded.
  static void choose_and_show(HWND owner, bool check_character);
};
