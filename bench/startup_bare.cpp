// The floor of the toolkit: the same widgets with no logic and no printing.
// Built twice more to find where quendle's start goes: linked to the same
// libraries (startup_bare_linked), and reading the same settings
// (startup_bare_settings).
#include "first_paint.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#ifdef QUENDLE_BENCH_SETTINGS
#include <QSettings>
#endif

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
#ifdef QUENDLE_BENCH_SETTINGS
  // As the Opzioni menu reads its kept choices.
  const QSettings kept(QSettings::NativeFormat, QSettings::UserScope, "Quendle", "quendle");
  const bool kept_any = kept.value("options/text_under_bars").toString() == "true" ||
                        kept.value("options/check_character").toString() == "true" ||
                        kept.value("options/full_ascii").toString() == "true" ||
                        !kept.value("options/ratio").toString().isEmpty() ||
                        !kept.value("options/reduction").toString().isEmpty();
#endif
  first_paint clock;
  app.installEventFilter(&clock);
  QMainWindow window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
#ifdef QUENDLE_BENCH_SETTINGS
  window.setWindowTitle(kept_any ? "Quendle*" : "Quendle");
#endif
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
