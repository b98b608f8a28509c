/*
 * Turns a job's result into the outcome told to the user, its UTF-8 strings made UTF-16.
 */
#include "qt/print_result.h"

#include <QString>

print_outcome print_result::outcome() const {
  const auto words = [](const std::string& s) {
    return QString::fromStdString(s).toStdU16String();
  };
  print_outcome o;
  o.what = what;
  o.printer = words(printer);
  o.named_by = words(named_by);
  o.refusal = refusal;
  o.reason = words(reason);
  o.needed = needed;
  // Of the media only the width goes on; the dots and job id stay behind.
  o.label = media.width;
  o.on_a4_unasked = on_a4_unasked;
  return o;
}
