#pragma once

#include "symbol_options.h"

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// The "Opzioni" menu: the text under the bars and the check character, two
// checkable items kept in the user's configuration between runs.
class options_menu : public QObject {
  Q_OBJECT

public:
  // Adds the menu at the end of the bar, checked as the settings say.
  options_menu(QMenuBar* bar, QObject* parent);

  symbol_options current() const;

private:
  void save() const;

  QMenu* mnuoptions;
  QAction* mnucaption;
  QAction* mnucheck;
};
