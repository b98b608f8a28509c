// quendle: the command line without Qt, so that a script making one label
// a call loads no more than it uses; the window, printing and the PNG's
// letters are quendle-window's, installed beside it.
#include "cli/command_request.h"
#include "cli/command_runner.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/utf8.h"
#include "posix/platform_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// What only quendle-window can do: the window itself, printing (CUPS and
// the window's colours) and a PNG with the line under the bars (fonts).
bool needs_window(const std::vector<std::string>& args) {
  if (!wants_command_line(args))
    return true;
  command_request request;
  if (!parse_command(args, request).empty() || request.help || request.version)
    return false;
  if (request.print)
    return true;
  const command_plan plan = check_request(request, false, texts::formats_qt);
  return plan.problem.empty() && request.symbol.caption && plan.format == file_format::png;
}

// The program beside this one, as installed and as built.
std::string window_program() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::path("quendle-window") : self.parent_path() / "quendle-window")
      .string();
}

} // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (!needs_window(args)) {
    platform_commands platform;
    return run_command(args, platform);
  }
  // The same arguments, the name the user typed first.
  const std::string program = window_program();
  execv(program.c_str(), argv);
  const int error = errno;
  const std::string line = utf8::encode(messages::on_command_line(
      messages::window_not_started(utf8::shown(program), utf8::shown(std::strerror(error)))));
  std::fprintf(stderr, "%s\n", line.c_str());
  return 1;
}
