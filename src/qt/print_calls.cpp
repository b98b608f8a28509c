/*
 * Gathers the job functions and the dialog maker into one table behind a single unmangled symbol.
 */
#include "qt/print_calls.h"

#include "qt/print_dialog.h"

extern "C" const print_calls* quendle_print_calls() {
  // Filled by position, so the order must match the struct's fields; static keeps the returned
  // pointer valid.
  static const print_calls calls = {&print_job::submit,
                                    &print_job::ask_service,
                                    &print_job::submit_document,
                                    &print_job::submit_on_media,
                                    &print_job::find_printer,
                                    &print_job::in_flight,
                                    &print_dialog};
  return &calls;
}
