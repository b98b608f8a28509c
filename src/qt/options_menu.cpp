/*
 * Builds a menu of checkable items and two exclusive submenus, whose checked states hold the
 * options while the program runs. The constructor sets them from the kept settings, current()
 * reads them back, and save() writes current() out after a user's choice. The connected signals
 * are triggered, which setChecked does not emit, so filling the menu or calling
 * show_for_this_run() writes nothing to the settings.
 */
#include "qt/options_menu.h"

#include "app/kept_settings.h"
#include "messages/label_messages.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "qt/settings_store.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <iterator>

namespace {

QString qs(const char16_t* s) { return QString::fromUtf16(s); }

QAction* checkable(QMenu* menu, const char16_t* text, const char* name, bool on) {
  QAction* item = menu->addAction(qs(text));
  item->setObjectName(name);
  item->setCheckable(true);
  item->setChecked(on);
  return item;
}

// A submenu of choices, one checked; each item holds its value as data.
QActionGroup* choices(QMenu* menu, const char* name, const char16_t* const* texts,
                      const int* values, int count, int checked) {
  // The menu owns the group as its parent; the group only ties the items together and makes them
  // exclusive.
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (int i = 0; i < count; ++i) {
    QAction* item = menu->addAction(qs(texts[i]));
    // The value, not the index, ends the name: the item for a reduction of 3 is mnureduce3.
    item->setObjectName(QString::fromLatin1(name) + QString::number(values[i]));
    item->setCheckable(true);
    item->setData(values[i]);
    item->setChecked(values[i] == checked);
    group->addAction(item);
  }
  return group;
}

// Checking one item unchecks the others, as the group is exclusive. A value that no item holds
// changes nothing: with the reduction 2 checked, asking for 11 leaves 2 checked.
void check_value(QActionGroup* group, int value) {
  for (QAction* item : group->actions())
    if (item->data().toInt() == value)
      item->setChecked(true);
}

// With no item checked, as when choices() was given a value outside its list, the caller's
// fallback is returned.
int checked_value(const QActionGroup* group, int otherwise) {
  const QAction* item = group->checkedAction();
  return item ? item->data().toInt() : otherwise;
}

constexpr int reductions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// choices() walks the texts and the values with one index, up to the number of values; a shorter
// list of texts would be read past its end.
static_assert(std::size(reductions) == std::size(texts::mnureduce_items));
static_assert(std::size(symbol_geometry::ratios) == std::size(texts::mnuratio_items));

} // namespace

options_menu::options_menu(QMenuBar* bar, QObject* parent, message say)
    : QObject(parent), say_(std::move(say)) {
  // One reading serves the whole menu. The message about unreadable settings is queued with this
  // object as its context, so it is dropped if the menu is destroyed before the event loop gets to
  // it.
  const kept_settings::options_reading kept = kept_settings::read_options(settings_store());
  mnuoptions = bar->addMenu(qs(texts::mnuoptions));
  mnuoptions->setObjectName("mnuoptions");
  mnuoptions->setToolTipsVisible(true);
  mnucaption = checkable(mnuoptions, texts::mnucaption, "mnucaption", kept.options.caption);
  mnucheck = checkable(mnuoptions, texts::mnucheck, "mnucheck", kept.options.check_character);
  mnufullascii =
      checkable(mnuoptions, texts::mnufullascii, "mnufullascii", kept.options.full_ascii);
  // Once the window is up, not before it.
  if (!kept.unreadable.empty() && say_)
    QTimer::singleShot(
        0, this, [this, which = kept.unreadable] { say_(messages::options_unreadable(which)); });

  const symbol_options defaults;
  mnuratio = mnuoptions->addMenu(qs(texts::mnuratio));
  mnuratio->setObjectName("mnuratio");
  mnuratio->setToolTipsVisible(true);
  mnuratio->menuAction()->setToolTip(qs(texts::ratio_advice));
  // The default is checked first, then check_value() puts the kept ratio in its place. A kept
  // ratio that is not offered thus leaves the default checked rather than nothing.
  ratios_ = choices(mnuratio, "mnuratio", texts::mnuratio_items, symbol_geometry::ratios,
                    int(std::size(symbol_geometry::ratios)), defaults.ratio_tenths);
  for (QAction* item : ratios_->actions())
    item->setToolTip(qs(texts::ratio_advice));
  check_value(ratios_, kept.options.ratio_tenths);

  mnureduce = mnuoptions->addMenu(qs(texts::mnureduce));
  mnureduce->setObjectName("mnureduce");
  mnureduce->menuAction()->setToolTip(qs(texts::reduce_advice));
  reductions_ = choices(mnureduce, "mnureduce", texts::mnureduce_items, reductions,
                        int(std::size(reductions)), defaults.reduction);
  check_value(reductions_, kept.options.reduction);

  // Written as soon as the user changes them (a crash later loses nothing);
  // only then: the command line's --print sets them for one run.
  for (QAction* item : {mnucaption, mnucheck, mnufullascii})
    connect(item, &QAction::triggered, this, &options_menu::save);
  connect(ratios_, &QActionGroup::triggered, this, &options_menu::save);
  connect(reductions_, &QActionGroup::triggered, this, &options_menu::save);
}

symbol_options options_menu::current() const {
  symbol_options options;
  options.caption = mnucaption->isChecked();
  options.check_character = mnucheck->isChecked();
  options.full_ascii = mnufullascii->isChecked();
  // The fallback is what a new symbol_options holds, so the default stands when nothing is
  // checked.
  options.ratio_tenths = checked_value(ratios_, options.ratio_tenths);
  options.reduction = checked_value(reductions_, options.reduction);
  return options;
}

void options_menu::show_for_this_run(const symbol_options& options) {
  mnucaption->setChecked(options.caption);
  mnucheck->setChecked(options.check_character);
  mnufullascii->setChecked(options.full_ascii);
  check_value(ratios_, options.ratio_tenths);
  check_value(reductions_, options.reduction);
}

void options_menu::save() const {
  // All the options are written together, not only the one just changed.
  settings_store kept;
  // Still applied in this run; the user learns they will not outlive it.
  if (!kept_settings::keep_options(kept, current()) && say_)
    say_(messages::options_not_kept());
}
