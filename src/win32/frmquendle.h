#pragma once

#include "app/window_model.h"
#include "win32/control_font.h"
#include "win32/focus_keeper.h"
#include "win32/help_menu.h"
#include "win32/options_menu.h"
#include "win32/picture_accessibility.h"
#include "win32/picture_box.h"
#include "win32/window_icons.h"

#include <memory>
#include <optional>
#include <string>
#include <windows.h>

// The main window on the Win32 API. Its handlers only call the bar code
// core, set controls and ask Windows for printing.
class frmquendle {
public:
  frmquendle();
  frmquendle(const frmquendle&) = delete;
  frmquendle& operator=(const frmquendle&) = delete;

  HWND hwnd() const { return hwnd_; }
  // The message loop's keyboard handling: Tab order and Ctrl+Q.
  bool translate(MSG& msg);

private:
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  void Form_Load();
  void Command1_Click();
  void mnuprint_Click();
  void lay_out(int dpi, const RECT* suggested);
  void mnuprintto_Click();
  void mnulabels_Click();
  void print_to(HGLOBAL devmode, HGLOBAL devnames);
  void print_answered(WPARAM serial, LPARAM answer);
  void print_silent();
  void show_printing();
  void enable_print_items();
  void show_message(const std::u16string& text, UINT icon = MB_ICONWARNING);

  HWND hwnd_ = nullptr;
  std::unique_ptr<picture_box> Picture1;
  std::unique_ptr<picture_accessibility> picture_reader_;
  HWND Text1 = nullptr;
  HWND Command1 = nullptr;
  HMENU mnufile = nullptr;
  HMENU mnuedit = nullptr;
  // What the window decides: the text drawn, what it offers, one job at a time.
  window_model model_;
  std::unique_ptr<options_menu> options_;
  std::unique_ptr<help_menu> help_;
  HACCEL keys_ = nullptr;
  focus_keeper focus_;
  std::unique_ptr<control_font> font_;
  window_icons icons_;
};
