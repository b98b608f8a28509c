// The program's start, as main.cpp does it, with a clock at the first paint.
#include "first_paint.h"
#include "qt/frmquendle.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  first_paint clock;
  app.installEventFilter(&clock);
  frmquendle window;
  window.show();
  return app.exec();
}
