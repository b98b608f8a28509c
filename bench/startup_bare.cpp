// The floor of the toolkit: the same widgets with no logic and no printing.
#include "first_paint.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  first_paint clock;
  app.installEventFilter(&clock);
  QMainWindow window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  window.menuBar()->addMenu("&File")->addAction("&Stampa");
  auto* client = new QWidget(&window);
  client->setFixedSize(369, 108);
  window.setCentralWidget(client);
  (new QWidget(client))->setGeometry(0, 0, 369, 65);
  (new QLineEdit("Codice a barre", client))->setGeometry(0, 80, 185, 25);
  (new QPushButton("Crea Codice a barre", client))->setGeometry(192, 80, 169, 25);
  window.show();
  return app.exec();
}
