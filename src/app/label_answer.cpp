#include "app/label_answer.h"

#include "messages/label_messages.h"
#include "messages/messages.h"

namespace {

// What a run made: its report, and the report again as a message when
// labels stayed blank, which the user must not miss.
label_answer made(const run_tally& tally) {
  label_answer a;
  a.status = tally.report();
  if (tally.blanks > 0)
    a.say = a.status;
  return a;
}

} // namespace

label_answer label_answer::of_print(const print_outcome& outcome, const run_tally& tally,
                                    bool labels, bool printer_changed) {
  label_answer a;
  if (const std::u16string told = messages::not_printed(outcome); !told.empty()) {
    a.say = told;
    return a;
  }
  if (labels)
    a = made(tally);
  a.printer_changed = printer_changed;
  return a;
}

label_answer label_answer::of_export(const std::u16string& why, const run_tally& tally) {
  if (!why.empty()) {
    label_answer a;
    a.say = messages::not_exported(why);
    return a;
  }
  return made(tally);
}
