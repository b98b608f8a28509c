#include "cli/command_request.h"
#include "cli/command_runner.h"
#include "model/utf8.h"
#include "win32/frmquendle.h"
#include "win32/platform_commands.h"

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
    // The command line takes names as UTF-8 bytes, as Linux gives them.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
      args.push_back(utf8::encode(reinterpret_cast<const char16_t*>(argv[i])));
    LocalFree(argv);
    if (wants_command_line(args)) {
      platform_commands platform;
      return run_command(args, platform);
    }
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
