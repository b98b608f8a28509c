/*
 * Converts through QString and back; the result can be longer, as "ß" becomes "SS".
 */
#include "qt/system_locale.h"

#include <QLocale>
#include <QString>

std::u16string upper_by_system_locale(const std::u16string& text) {
  return QLocale::system().toUpper(QString::fromStdU16String(text)).toStdU16String();
}
