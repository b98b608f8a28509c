#pragma once

#include "qt/print_job.h"

#include <functional>
#include <string>

class QDialog;
class QWidget;
struct print_calls;

// print_job and the system's print dialog through the print plugin, which
// is loaded the first time one of them is asked for (from any thread), so
// the window starts without QtPrintSupport and libcups. The same bounds
// and messages as print_job's.
namespace lazy_print {

// Loads the plugin now; returns why it cannot be (one line in Italian), or
// an empty string. Called on the GUI thread before a print starts.
std::u16string load();

// As print_job's; when the plugin cannot be loaded, not_loaded with the
// loader's reason.
print_result submit(const page_content& page, const print_target& target,
                    int seconds = print_job::answer_seconds);
print_result ask_service(int seconds = print_job::answer_seconds);
print_result submit_document(const print_job::document_maker& make, const print_target& target,
                             int seconds = print_job::answer_seconds);
print_result submit_on_media(const print_job::media_document_maker& make,
                             const print_target& target, int seconds = print_job::answer_seconds);
print_result find_printer(const std::string& printer, int seconds = print_job::answer_seconds);
// 0 while the plugin is not loaded: nothing was printed.
int in_flight();

// The system's print dialog over parent, not yet shown; null when the
// plugin cannot be loaded (load() says why).
QDialog* print_dialog(QWidget* parent, std::function<void(const print_target&)> chosen);

// For a program that links the print code itself (the tests): its calls,
// in place of the plugin's. Before the first print.
void use(const print_calls* calls);

} // namespace lazy_print
