/*
 * Builds and shows a fresh main window for each test and finds its controls by object name; the
 * window owns them, so these pointers are valid only until TearDown resets it.
 */
#pragma once

#include "qt/frmquendle.h"
#include "qt/picture_box.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The real main window, shown on Qt's offscreen platform.
class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    window = std::make_unique<frmquendle>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Picture1 = window->findChild<picture_box*>("Picture1");
    Text1 = window->findChild<QLineEdit*>("Text1");
    Command1 = window->findChild<QPushButton*>("Command1");
    mnufile = window->findChild<QMenu*>("mnufile");
    ASSERT_TRUE(Picture1 && Text1 && Command1 && mnufile);
    // Print is taken by position, as the first entry of the menu; value(0) gives null on an empty
    // menu, which the next check catches.
    mnuprint = mnufile->actions().value(0);
    ASSERT_TRUE(mnuprint);
  }

  void TearDown() override {
    for (QMessageBox* box : window->findChildren<QMessageBox*>())
      box->close();
    window.reset();
  }

  // Waits until the print job has its answer, as the user does.
  bool print_answered() const {
    // Keeps handling events while it waits, up to 30 seconds; true at once if no job is running.
    return QTest::qWaitFor([this] { return !window->printing(); }, 30000);
  }

  // A closed box is still found here until it is deleted.
  QMessageBox* message() const { return window->findChild<QMessageBox*>("message"); }

  std::unique_ptr<frmquendle> window;
  picture_box* Picture1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;
  QMenu* mnufile = nullptr;
  QAction* mnuprint = nullptr;
};
