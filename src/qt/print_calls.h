#pragma once

#include "qt/print_job.h"

#include <functional>
#include <string>

class QDialog;
class QWidget;

// What the print plugin gives the window: the CUPS jobs of print_job and
// the system's print dialog, which bring QtPrintSupport and libcups with
// them. The window loads the plugin on its first print (lazy_print), and so
// starts without them.
struct print_calls {
  print_result (*submit)(const page_content& page, const print_target& target, int seconds);
  print_result (*ask_service)(int seconds);
  print_result (*submit_document)(const print_job::document_maker& make, const print_target& target,
                                  int seconds);
  print_result (*submit_on_media)(const print_job::media_document_maker& make,
                                  const print_target& target, int seconds);
  print_result (*find_printer)(const std::string& printer, int seconds);
  int (*in_flight)();
  // The system's print dialog over parent, not yet shown: a printer and
  // its copies, or a file; chosen is told the target once it is accepted.
  QDialog* (*print_dialog)(QWidget* parent, std::function<void(const print_target&)> chosen);
};

// The plugin's one entry, under this name.
extern "C" const print_calls* quendle_print_calls();
inline constexpr const char* print_calls_entry = "quendle_print_calls";
