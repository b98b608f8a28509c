#include "win32/command_line.h"
#include "win32/frmquendle.h"

#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

#include <commctrl.h>

// The manifest asks for per-monitor DPI awareness and for version 6 of the
// common controls, which draws them in the system's visual style.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  // An option makes it a command for scripts, with no window at all, as
  // on the Qt program.
  int argc = 0;
  if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc)) {
    std::vector<std::u16string> args;
    bool command = false;
    for (int i = 1; i < argc; ++i) {
      args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
      command = command || args.back().starts_with(u"--");
    }
    LocalFree(argv);
    if (command)
      return run_command_line(args);
  }

  // The standard controls, and the tooltip of the picture.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  frmquendle window;
  ShowWindow(window.hwnd(), show);
  UpdateWindow(window.hwnd());
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (window.translate(msg))
      continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
