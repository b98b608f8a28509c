/*
 * Keeps named texts in the user's QSettings, reading and writing through the same key mapping so
 * that a name finds what was stored under it.
 */
#include "qt/settings_store.h"

#include <QSettings>
#include <QUrl>

namespace {

QSettings kept() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quendle"),
                   QStringLiteral("quendle"));
}

// "calibration/a/b" is the key "calibration/a%2Fb".
QString key_of(const std::string& name) {
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos)
    return QString::fromStdString(name);
  // Only the first slash separates a group; a later one would open a deeper group, hence the
  // encoding. Its result is plain ASCII, so Latin-1 loses nothing.
  return QString::fromStdString(name.substr(0, slash + 1)) +
         QString::fromLatin1(
             QUrl::toPercentEncoding(QString::fromStdString(name.substr(slash + 1))));
}

} // namespace

std::optional<std::u16string> settings_store::read(const std::string& name) const {
  const QVariant v = kept().value(key_of(name));
  // A missing key gives nothing, which differs from a stored empty text.
  if (!v.isValid())
    return std::nullopt;
  return v.toString().toStdU16String();
}

bool settings_store::write(const std::string& name, const std::u16string& text) {
  QSettings settings = kept();
  settings.setValue(key_of(name), QString::fromStdU16String(text));
  // setValue alone may leave the change in memory; status can tell of a failed write only after
  // sync.
  settings.sync();
  return settings.status() == QSettings::NoError;
}
