#pragma once

#include "model/symbol_options.h"

#include <QObject>
#include <functional>
#include <string>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

// The "Opzioni" menu: the text under the bars, the check character and Full
// ASCII as checkable items, the wide-to-narrow ratio and the bar width
// reduction as submenus of choices, all kept in the user's configuration
// between runs.
class options_menu : public QObject {
  Q_OBJECT

public:
  // Shows a message box over the window.
  using message = std::function<void(const std::u16string&)>;

  // Adds the menu at the end of the bar, checked as the settings say.
  options_menu(QMenuBar* bar, QObject* parent, message say);

  symbol_options current() const;

  // The items as the options say, for this run only: nothing is kept (the
  // command line's --print).
  void show_for_this_run(const symbol_options& options);

private:
  void save() const;

  message say_;
  QMenu* mnuoptions;
  QAction* mnucaption;
  QAction* mnucheck;
  QAction* mnufullascii;
  QMenu* mnuratio;
  QActionGroup* ratios_;
  QMenu* mnureduce;
  QActionGroup* reductions_;
};
