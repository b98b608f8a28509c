#pragma once

#include <windows.h>

// The keyboard focus of a window that is no dialog box: Windows would leave
// it on the window itself when it is activated, where Tab and Space reach
// no control. It goes back to the control that had it (after a message box,
// the button), or to the first one.
class focus_keeper {
public:
  // For WM_ACTIVATE; true when it set the focus.
  bool activate(HWND window, WPARAM wp, HWND first) {
    if (LOWORD(wp) == WA_INACTIVE) {
      const HWND f = GetFocus();
      if (f && IsChild(window, f))
        last_ = f;
      return false;
    }
    SetFocus(last_ && IsChild(window, last_) && IsWindowVisible(last_) ? last_ : first);
    return true;
  }

private:
  HWND last_ = nullptr;
};
