// The program's start, as main.cpp does it, with a clock at the first paint.
#include "firstpaint.h"
#include "frmquendle.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  firstpaint clock;
  app.installEventFilter(&clock);
  frmquendle window;
  window.show();
  return app.exec();
}
