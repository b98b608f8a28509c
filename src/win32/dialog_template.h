#pragma once

#include <cstddef>
#include <vector>
#include <windows.h>

// An in-memory dialog template: the platform's dialog box without a
// resource file.
class dialog_template {
public:
  // The dialog itself, in dialog units, with the shell's 8-point font;
  // its count of controls is the items added after it.
  void header(DWORD style, short cx, short cy, const char16_t* title, int items = 0);
  // A control of a predefined class (button 0x80, edit 0x81, static 0x82,
  // list box 0x83, scroll bar 0x84, combo box 0x85), visible.
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls,
            const char16_t* title);
  // A control of a class registered by name.
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, const char16_t* cls,
            const char16_t* title);
  // The template, on the DWORD boundary DialogBoxIndirect wants.
  const DLGTEMPLATE* get();

private:
  void begin_item(DWORD style, short x, short y, short cx, short cy, WORD id);
  void raw(const void* p, std::size_t n);
  void word(WORD v) { raw(&v, sizeof v); }
  void text(const char16_t* s);
  std::vector<unsigned char> bytes_;
  WORD items_ = 0;
  std::vector<DWORD> aligned_;
};
