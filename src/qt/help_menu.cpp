#include "qt/help_menu.h"

#include "messages/about_text.h"
#include "messages/texts.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace {

QString qs(const char16_t* s) { return QString::fromUtf16(s); }

} // namespace

help_menu::help_menu(QMenuBar* bar, QWidget* window) : QObject(window), window_(window) {
  mnuhelp = bar->addMenu(qs(texts::mnuhelp));
  mnuhelp->setObjectName("mnuhelp");
  mnuabout = mnuhelp->addAction(qs(texts::mnuabout));
  mnuabout->setObjectName("mnuabout");
  connect(mnuabout, &QAction::triggered, this, &help_menu::about);
}

void help_menu::about() const {
  // The Qt the program runs on, which may be newer than the one it was
  // built with.
  const std::u16string qt_version = QString::fromLatin1(qVersion()).toStdU16String();
  auto* box = new QMessageBox(QMessageBox::Information, qs(texts::about_title),
                              QString::fromStdU16String(about_text::summary(qt_version)),
                              QMessageBox::Ok, window_);
  box->setObjectName("about");
  // The licence's words behind the box's details button.
  box->setDetailedText(QString::fromStdU16String(about_text::licence()));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}
