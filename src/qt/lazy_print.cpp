/*
 * Passes print calls on to a table of functions that loaded() obtains once per process, from use()
 * or from the plugin. Without a table, the calls that return a print_result give not_loaded() with
 * the loader's reason, in_flight() gives 0 and print_dialog() null. use() has to run before the
 * first call that reaches loaded(), because the choice is not made again.
 */
#include "qt/lazy_print.h"

#include "messages/messages.h"
#include "posix/plugin_entry.h"
#include "qt/print_calls.h"

#include <QDialog>
#include <atomic>

namespace lazy_print {

namespace {

std::atomic<const print_calls*> linked{nullptr};
std::atomic<bool> asked{false};

struct plugin {
  const print_calls* calls = nullptr;
  std::string why; // the loader's reason, when it is not loaded
};

// Beside the program (the build tree), else where it is installed.
const plugin& loaded() {
  // A local static is initialised once even when threads race here: the others wait for the first
  // to finish. A failure is kept as well, so the plugin is not tried again in this process.
  static const plugin once = [] {
    // Set before the load starts, so that in_flight() from then on goes through loaded().
    asked = true;
    plugin p;
    if ((p.calls = linked.load()))
      return p;
    using entry = const print_calls* (*)();
    // The cast checks nothing, so the plugin's entry must keep exactly this signature.
    if (const auto calls = reinterpret_cast<entry>(plugin_entry(
            "quendle-print.so", QUENDLE_PRINT_PLUGIN_FROM_PROGRAM, print_calls_entry, &p.why)))
      p.calls = calls();
    return p;
  }();
  return once;
}

print_result not_loaded() {
  print_result r;
  r.what = print_result::status::not_loaded;
  r.reason = loaded().why;
  return r;
}

} // namespace

void use(const print_calls* calls) { linked = calls; }

std::u16string load() {
  const plugin& p = loaded();
  return p.calls ? std::u16string() : messages::not_printed(not_loaded().outcome());
}

print_result submit(const page_content& page, const print_target& target, int seconds) {
  const print_calls* c = loaded().calls;
  return c ? c->submit(page, target, seconds) : not_loaded();
}

print_result ask_service(int seconds) {
  const print_calls* c = loaded().calls;
  return c ? c->ask_service(seconds) : not_loaded();
}

print_result submit_document(const print_job::document_maker& make, const print_target& target,
                             int seconds) {
  const print_calls* c = loaded().calls;
  return c ? c->submit_document(make, target, seconds) : not_loaded();
}

print_result submit_on_media(const print_job::media_document_maker& make,
                             const print_target& target, int seconds) {
  const print_calls* c = loaded().calls;
  return c ? c->submit_on_media(make, target, seconds) : not_loaded();
}

print_result find_printer(const std::string& printer, int seconds) {
  const print_calls* c = loaded().calls;
  return c ? c->find_printer(printer, seconds) : not_loaded();
}

int in_flight() {
  // Never asked for, nothing is printing: the plugin is not loaded to say so.
  if (!asked)
    return 0;
  const print_calls* c = loaded().calls;
  return c ? c->in_flight() : 0;
}

QDialog* print_dialog(QWidget* parent, std::function<void(const print_target&)> chosen) {
  const print_calls* c = loaded().calls;
  return c ? c->print_dialog(parent, std::move(chosen)) : nullptr;
}

} // namespace lazy_print
