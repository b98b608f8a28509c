#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The "?" menu with "Informazioni su Quendle…": the version, the
// copyright and the licence, in a box over the window.
class help_menu : public QObject {
  Q_OBJECT

public:
  // Adds the menu at the end of the bar.
  help_menu(QMenuBar* bar, QWidget* window);

private:
  void about() const;

  QWidget* window_;
  QMenu* mnuhelp;
  QAction* mnuabout;
};
