#include "win32/common_dialogs.h"

#include <commdlg.h>
#include <vector>

std::optional<std::u16string> ask_file(HWND owner, bool save, const char16_t* title,
                                       const std::u16string& filters, const wchar_t* extension) {
  // Zeroed, so the dialog opens with no name filled in; on success it holds the full path.
  std::vector<wchar_t> name(32768, L'\0');
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = reinterpret_cast<const wchar_t*>(filters.c_str());
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = static_cast<DWORD>(name.size());
  ofn.lpstrTitle = reinterpret_cast<const wchar_t*>(title);
  ofn.lpstrDefExt = extension;
  ofn.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
              (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  if (!(save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn)))
    return std::nullopt;
  return std::u16string(reinterpret_cast<const char16_t*>(name.data()));
}

printer_choice ask_printer(HWND owner) {
  // No default printer: the system's dialog would only show its own box
  // about installing one; the caller says in Italian that there is none,
  // as Stampa does.
  DWORD size = 0;
  if (!GetDefaultPrinterW(nullptr, &size) && GetLastError() == ERROR_FILE_NOT_FOUND)
    return {false, true, nullptr, nullptr};
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  pd.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE |
             PD_NOWARNING;
  pd.nCopies = 1;
  if (PrintDlgW(&pd))
    return {true, false, pd.hDevMode, pd.hDevNames};
  // Cancelled, or no printer to choose: nothing is printed.
  if (pd.hDevMode)
    GlobalFree(pd.hDevMode);
  if (pd.hDevNames)
    GlobalFree(pd.hDevNames);
  return {false, CommDlgExtendedError() == PDERR_NODEFAULTPRN, nullptr, nullptr};
}
