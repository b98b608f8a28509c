// A console that runs a program and presses Ctrl+C in it, as cmd.exe does
// for a batch file's command when the user presses the keys.
// usage: console_ctrl_c.exe PRESS_FILE PROGRAM ARGUMENTS...
// Ctrl+C goes to the console once PRESS_FILE exists (the test makes it
// when it wants the keys pressed). The program's standard output and
// error are this one's; the exit status is the program's.

#include <string>
#include <windows.h>

namespace {

// The console's Ctrl+C reaches this process too: it waits for the program.
BOOL WINAPI ignore(DWORD) { return TRUE; }

std::wstring quoted(const wchar_t* argument) {
  std::wstring out = L"\"";
  for (const wchar_t* c = argument; *c; ++c) {
    if (*c == L'"')
      out += L'\\';
    out += *c;
  }
  return out + L"\"";
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3)
    return 2;
  // The handles the test reads, kept for the program before this process
  // takes a console of its own (Wine gives a program run from a pipe none
  // that can send Ctrl+C).
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE), err = GetStdHandle(STD_ERROR_HANDLE);
  SetHandleInformation(out, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  SetHandleInformation(err, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  FreeConsole();
  if (!AllocConsole())
    return 3;
  SetConsoleCtrlHandler(ignore, TRUE);

  std::wstring command = quoted(argv[2]);
  for (int i = 3; i < argc; ++i)
    command += L" " + quoted(argv[i]);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = nullptr;
  start.hStdOutput = out;
  start.hStdError = err;
  PROCESS_INFORMATION program{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                      &program))
    return 4;
  while (GetFileAttributesW(argv[1]) == INVALID_FILE_ATTRIBUTES &&
         WaitForSingleObject(program.hProcess, 20) == WAIT_TIMEOUT) {
  }
  if (WaitForSingleObject(program.hProcess, 0) == WAIT_TIMEOUT)
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  WaitForSingleObject(program.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(program.hProcess, &status);
  return int(status);
}
