#include "win32/interrupt_signals.h"

#include "cli/interruption.h"

#include <windows.h>

namespace {

// Windows calls this on a thread of its own: the stop is one atomic store.
BOOL WINAPI on_console_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
    return FALSE;
  interruption::request(130);
  return TRUE;
}

} // namespace

void catch_interruptions() {
  // A window program has no console of its own: Ctrl+C reaches it once it
  // is attached to the console it was started from, even while its
  // messages go to a file or a pipe. Attached already, or started without
  // a console, this does nothing.
  //
  // Wine hands a Unix terminal's Ctrl+C (SIGINT) to a program's console
  // handler only when it has a console: one started from a Unix shell has
  // none to attach to, and gets one of its own, hidden. On Windows a
  // program without a console keeps none, as before.
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll && GetProcAddress(ntdll, "wine_get_version") && AllocConsole())
      if (const HWND window = GetConsoleWindow())
        ShowWindow(window, SW_HIDE);
  }
  SetConsoleCtrlHandler(on_console_event, TRUE);
}
