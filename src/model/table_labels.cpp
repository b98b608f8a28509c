/*
 * Turns one record into a label's text, or into a fault with its field count when a non-empty
 * field stands past the header's columns.
 */
#include "model/table_labels.h"

#include <algorithm>

label_text label_of_record(const table_fields& fields, std::size_t number,
                           const std::vector<std::u16string>& record) {
  label_text out;
  out.number = number;
  // Separators a spreadsheet adds after the last column carry nothing.
  if (record.size() > fields.columns &&
      std::any_of(record.begin() + std::ptrdiff_t(fields.columns), record.end(),
                  [](const std::u16string& f) { return !f.empty(); })) {
    // With columns 2, {a, b, "", ""} passes, while {a, b, "", x} stops here with fields 4 and no
    // text.
    out.fault = record_fault::surplus_fields;
    out.fields = record.size();
    return out;
  }
  out.text = fields.code.fill(record);
  for (const field_template& line : fields.lines) {
    if (line.fields_empty(record))
      continue;
    std::u16string text = line.fill(record);
    std::replace(text.begin(), text.end(), u'\n', u' ');
    if (!text.empty())
      out.lines.push_back(std::move(text));
  }
  return out;
}
