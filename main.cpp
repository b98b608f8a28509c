#include "frmquendle.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  frmquendle window;
  window.show();
  return app.exec();
}
