/*
 * Makes the drawn text into a symbol and hands it to a file or to the clipboard. Both ways build
 * the symbol first, with the user's locale for capitals, so a text that gives none is refused in a
 * box before any export dialog opens or the clipboard is touched.
 */
#include "win32/window_export.h"

#include "cli/batch.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "win32/export_dialog.h"
#include "win32/symbol_clipboard.h"
#include "win32/symbol_files.h"
#include "win32/user_locale.h"

namespace {

void warn(HWND owner, const std::u16string& text) {
  // The casts hold because wchar_t is 16 bits wide on Windows, as char16_t is.
  MessageBoxW(owner, reinterpret_cast<const wchar_t*>(text.c_str()),
              reinterpret_cast<const wchar_t*>(texts::caption), MB_OK | MB_ICONWARNING);
}

} // namespace

void export_drawn_text(HWND owner, const std::u16string& text, const symbol_options& options) {
  symbol_drawing symbol;
  // A text drawn in the window may still be too long for a file.
  if (const std::u16string why =
          batch::symbol_for_export(text, upper_by_user_locale, symbol, options);
      !why.empty()) {
    warn(owner, messages::not_exported(why));
    return;
  }
  // Without a choice nothing is written and no box appears.
  const std::optional<export_choice> choice = ask_export(owner);
  if (!choice)
    return;
  // SetCursor returns the cursor it replaces, which goes back before a warning can open, so the
  // box is not shown under the wait cursor.
  const HCURSOR old = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514))); // IDC_WAIT
  const std::u16string why = write_symbol_file(choice->path, choice->format, symbol, choice->dpi);
  SetCursor(old);
  if (!why.empty())
    warn(owner, messages::not_exported(why));
}

void copy_drawn_text(HWND owner, const std::u16string& text, const symbol_options& options) {
  symbol_drawing symbol;
  if (const std::u16string why =
          batch::symbol_for_export(text, upper_by_user_locale, symbol, options);
      !why.empty()) {
    warn(owner, messages::not_copied(why));
    return;
  }
  switch (copy_symbol(owner, symbol)) {
  case copy_result::copied:
    break;
  case copy_result::busy:
    warn(owner, messages::not_copied(messages::clipboard_busy()));
    break;
  case copy_result::failed:
    warn(owner, messages::not_copied(messages::clipboard_failed()));
    break;
  }
}
