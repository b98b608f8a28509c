#include "qt/options_menu.h"

#include "messages/messages.h"
#include "messages/texts.h"

#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>

namespace {

QString qs(const char16_t* s) { return QString::fromUtf16(s); }

// In the user's configuration: ~/.config/Quendle/quendle.conf on Linux.
const QString organisation = QStringLiteral("Quendle");
const QString application = QStringLiteral("quendle");

const QString caption_key = QStringLiteral("options/text_under_bars");
const QString check_key = QStringLiteral("options/check_character");

// A kept choice as the settings file holds it: "true" or "false". Anything
// else (a file edited by hand, a damaged one) is off, and said.
bool flag(const QSettings& kept, const QString& key, bool& unreadable) {
  const QVariant v = kept.value(key);
  if (!v.isValid())
    return false;
  const QString text = v.toString().trimmed().toLower();
  if (text == QLatin1String("true"))
    return true;
  if (text != QLatin1String("false"))
    unreadable = true;
  return false;
}

QAction* checkable(QMenu* menu, const char16_t* text, const char* name, bool on) {
  QAction* item = menu->addAction(qs(text));
  item->setObjectName(name);
  item->setCheckable(true);
  item->setChecked(on);
  return item;
}

} // namespace

options_menu::options_menu(QMenuBar* bar, QObject* parent, message say)
    : QObject(parent), say_(std::move(say)) {
  const QSettings kept(QSettings::NativeFormat, QSettings::UserScope, organisation, application);
  mnuoptions = bar->addMenu(qs(texts::mnuoptions));
  mnuoptions->setObjectName("mnuoptions");
  bool unreadable = false;
  mnucaption =
      checkable(mnuoptions, texts::mnucaption, "mnucaption", flag(kept, caption_key, unreadable));
  mnucheck = checkable(mnuoptions, texts::mnucheck, "mnucheck", flag(kept, check_key, unreadable));
  // Once the window is up, not before it.
  if (unreadable && say_)
    QTimer::singleShot(0, this, [this] { say_(messages::options_unreadable()); });
  // Written as soon as the user changes them (a crash later loses nothing);
  // only then: the command line's --print sets them for one run.
  connect(mnucaption, &QAction::triggered, this, &options_menu::save);
  connect(mnucheck, &QAction::triggered, this, &options_menu::save);
}

symbol_options options_menu::current() const {
  symbol_options options;
  options.caption = mnucaption->isChecked();
  options.check_character = mnucheck->isChecked();
  return options;
}

void options_menu::save() const {
  QSettings kept(QSettings::NativeFormat, QSettings::UserScope, organisation, application);
  kept.setValue(caption_key, mnucaption->isChecked());
  kept.setValue(check_key, mnucheck->isChecked());
  kept.sync();
  // Still applied in this run; the user learns they will not outlive it.
  if (kept.status() != QSettings::NoError && say_)
    say_(messages::options_not_kept());
}
