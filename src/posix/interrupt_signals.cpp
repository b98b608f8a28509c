#include "posix/interrupt_signals.h"

#include "cli/interruption.h"

#include <initializer_list>
#include <signal.h>

namespace {

// Only an atomic store: safe in a handler.
void on_signal(int number) { interruption::request(128 + number); }

} // namespace

void catch_interruptions() {
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction was {};
    if (sigaction(number, nullptr, &was) != 0 || was.sa_handler == SIG_IGN)
      continue;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    // Writes and reads go on as if nothing came: the batch looks between files.
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
  }
}
