#pragma once

#include "model/field_template.h"
#include "model/label_texts.h"

#include <cstddef>
#include <string>
#include <vector>

namespace table_bounds {
// Text lines a label carries under its symbol.
inline constexpr std::size_t most_lines = 3;
} // namespace table_bounds

// What a table's records put on their labels: the symbol's text and up to
// three lines, each made of the record's fields.
struct table_fields {
  field_template code = field_template::first_column();
  std::vector<field_template> lines;
  std::size_t columns = 1; // the fields the header names
};

// A record as a label's text, named by the line it starts on. A line whose
// fields are all empty is left out, so it leaves no blank line; a line
// break in a field reads as a space there.
label_text label_of_record(const table_fields& fields, std::size_t number,
                           const std::vector<std::u16string>& record);
