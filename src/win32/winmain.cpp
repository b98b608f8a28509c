#include "cli/command_request.h"
#include "cli/command_runner.h"
#include "model/utf8.h"
#include "win32/frmquendle.h"
#include "win32/platform_commands.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

#include <commctrl.h>

// An exception nobody catches ends the program as libstdc++'s own handler
// ends it, its what() on the console that started it, but without the
// handler's name demangler: a tenth of this static exe, for a type name.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
  const auto say = [](const char* text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, DWORD(std::strlen(text)), &written, nullptr);
  };
  say("quendle: ");
  try {
    if (const std::exception_ptr thrown = std::current_exception())
      std::rethrow_exception(thrown);
  } catch (const std::exception& e) {
    say(e.what());
  } catch (...) {
  }
  say("\n");
  std::abort();
}
} // namespace __gnu_cxx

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
