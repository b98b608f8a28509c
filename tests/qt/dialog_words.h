#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// The words a dialog shows the user: its buttons' captions (without the
// mnemonic's "&") and its labels, visible ones only.
inline QStringList dialog_words(const QWidget* dialog) {
  QStringList words;
  for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
    if (b->isVisible() && !b->text().isEmpty())
      words << QString(b->text()).remove('&');
  for (const QLabel* l : dialog->findChildren<QLabel*>())
    if (l->isVisible() && !l->text().isEmpty())
      words << QString(l->text()).remove('&');
  return words;
}
