/*
 * Turns print and export results into the answer a labels dialog acts on, and checks the message
 * to say, the status text and whether the printer changed. Each row makes its answer through
 * of_print or of_export while the table is built, and the loop only compares.
 */
#include "app/label_answer.h"

#include "messages/messages.h"

#include <gtest/gtest.h>

// A job's answer in the labels dialog, as both programs act on it: the
// message, the status lines, the printer's details followed.
TEST(LabelAnswer, WhatTheDialogDoesWithAJobsAnswer) {
  run_tally clean;
  clean.labels = 21;
  clean.pages = 1;
  run_tally blanks = clean;
  blanks.blanks = 2;
  blanks.named = {u"pagina 1, etichetta 3: troppo largo", u"pagina 1, etichetta 4: troppo largo"};
  // Left as constructed, an outcome counts as printed; only the refused one sets its status.
  print_outcome printed;
  print_outcome refused;
  refused.what = print_outcome::status::refused;
  refused.printer = u"Q";
  const struct {
    const char* row;
    label_answer answer;
    std::u16string say, status;
    // Follows the last argument of of_print only when the job went through: the refused row passes
    // true and expects false.
    bool printer_changed;
  } cases[] = {
      {"labels printed", label_answer::of_print(printed, clean, true, false), u"", clean.report(),
       false},
      {"labels printed with some blank: said too",
       label_answer::of_print(printed, blanks, true, false), blanks.report(), blanks.report(),
       false},
      {"a test page printed: nothing to say, the page's status stays",
       label_answer::of_print(printed, run_tally{}, false, false), u"", u"", false},
      {"on another printer: its details and calibration follow",
       label_answer::of_print(printed, clean, true, true), u"", clean.report(), true},
      {"refused: said, nothing else changes", label_answer::of_print(refused, clean, true, true),
       messages::not_printed(refused), u"", false},
      {"a PDF written", label_answer::of_export(u"", clean), u"", clean.report(), false},
      {"a PDF not written", label_answer::of_export(u"disco pieno", clean),
       messages::not_exported(u"disco pieno"), u"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Compared inside EXPECT_TRUE, so a failure shows the row's name but not the two texts.
    EXPECT_TRUE(c.answer.say == c.say);
    EXPECT_TRUE(c.answer.status == c.status);
    EXPECT_EQ(c.answer.printer_changed, c.printer_changed);
  }
}
