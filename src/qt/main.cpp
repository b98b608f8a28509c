#include "qt/command_line.h"
#include "qt/frmquendle.h"
#include "qt/print_job.h"
#include "qt/qt_translation.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char* argv[]) {
  // Before any application object: the command line opens no display.
  if (command_line::wanted(argc, argv))
    return command_line::run(argc, argv);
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
  if (print_job::in_flight())
    std::_Exit(status);
  return status;
}
