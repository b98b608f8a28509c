#include "command_line.h"
#include "frmquendle.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  // Before any application object: the command line opens no display.
  if (command_line::wanted(argc, argv))
    return command_line::run(argc, argv);
  QApplication app(argc, argv);
  frmquendle window;
  window.show();
  return app.exec();
}
