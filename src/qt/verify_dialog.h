#pragma once

#include "app/verify_view.h"

#include <QDialog>

// File > "Verifica stampa…": the grades of a scan beside a picture of its
// worst scan line's profile.
class verify_dialog : public QDialog {
public:
  verify_dialog(QWidget* parent, const verify_view& view, const QString& file);

  // Asks for a scan (and its resolution when the file does not say),
  // grades it and shows the dialog; a message when it cannot.
  static void choose_and_show(QWidget* parent, bool check_character);
};
