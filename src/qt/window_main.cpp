#include "cli/command_request.h"
#include "cli/command_runner.h"
#include "messages/messages.h"
#include "qt/frmquendle.h"
#include "qt/lazy_print.h"
#include "qt/qt_translation.h"
#include "qt/window_commands.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Without a display Qt would abort with a message of its own in English.
bool has_display() { return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"); }

} // namespace

int main(int argc, char* argv[]) {
  // Before any application object: the command line opens no display.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (wants_command_line(args)) {
    window_commands platform(argc, argv);
    return run_command(args, platform);
  }
  if (!has_display()) {
    const QByteArray line =
        QString::fromStdU16String(messages::on_command_line(messages::no_display())).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    return 1;
  }
  QApplication app(argc, argv);
  qt_translation::install(app);
  int status = 0;
  {
    frmquendle window;
    window.show();
    status = app.exec();
  }
  // Closed while a job waits on the print service: end now rather than
  // wait for it. A job the service had already taken still prints.
  if (lazy_print::in_flight())
    std::_Exit(status);
  return status;
}
