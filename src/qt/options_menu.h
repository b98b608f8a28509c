#pragma once

#include "model/symbol_options.h"

#include <QObject>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QMenuBar;

// The "Opzioni" menu: the text under the bars and the check character, two
// checkable items kept in the user's configuration between runs.
class options_menu : public QObject {
  Q_OBJECT

public:
  // Shows a message box over the window.
  using message = std::function<void(const std::u16string&)>;

  // Adds the menu at the end of the bar, checked as the settings say.
  options_menu(QMenuBar* bar, QObject* parent, message say);

  symbol_options current() const;

private:
  void save() const;

  message say_;
  QMenu* mnuoptions;
  QAction* mnucaption;
  QAction* mnucheck;
};
