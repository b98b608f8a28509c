#include "qt/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qt_translation {

bool install(QCoreApplication& app) {
  // Debian ships it in qt6-translations-l10n, where Qt looks for its own.
  auto* italian = new QTranslator(&app);
  if (!italian->load(QStringLiteral("qtbase_it"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(italian)) {
    delete italian;
    return false;
  }
  return true;
}

} // namespace qt_translation
