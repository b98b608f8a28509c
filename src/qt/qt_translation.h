#pragma once

class QCoreApplication;

// Qt's own words (the file and print dialogs, the buttons of the message
// boxes) in Italian, as the rest of the program, whatever the locale.
namespace qt_translation {

// Installs Qt's Italian catalogue, before the first widget is made. False
// when it is not installed: Qt's dialogs then speak its English.
bool install(QCoreApplication& app);

} // namespace qt_translation
