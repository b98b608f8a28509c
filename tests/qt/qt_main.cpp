#include "qt/lazy_print.h"
#include "qt/print_calls.h"
#include "qt/qt_translation.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // --env=NAME=VALUE sets the environment before Qt starts: discovered
  // tests cannot carry a list of variables in their properties.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--env=", 6) == 0) {
      const char* pair = argv[i] + 6;
      const char* eq = std::strchr(pair, '=');
      if (eq)
        qputenv(QByteArray(pair, int(eq - pair)).constData(), QByteArray(eq + 1));
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  // Window tests run on Qt's offscreen platform unless told otherwise.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Qt's dialogs in Italian, as the program starts them.
  qt_translation::install(app);
  // Settings of their own: the user's options must not change what the
  // tests see, nor the tests the user's options.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  // The print code is linked in: the window's prints take it in place of
  // the plugin.
  lazy_print::use(quendle_print_calls());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
