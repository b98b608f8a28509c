#pragma once

#include "cli/table_reader.h"
#include "model/label_texts.h"
#include "model/table_labels.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A table as the source of a run of labels, read the same way by the
// command line and by a dialog: the templates read against its header,
// each record made a label's text.

// Characters a table's line may carry: far more than a label holds, so
// that the label, not the reader, names a long one.
inline constexpr std::size_t longest_table_line = 10000;

// The code's template (none: the first column) and the lines' against a
// header. On failure, problem names the first field the header lacks,
// after `where` ("--code", or a dialog's field), and lists its fields.
struct fields_reading {
  std::optional<table_fields> fields;
  std::u16string problem;
};
struct typed_template {
  std::u16string where, text;
};
fields_reading read_fields(const std::vector<std::u16string>& header,
                           const std::optional<typed_template>& code,
                           const std::vector<typed_template>& lines);

// A record as a label's text: its faults (not UTF-8, too long, more fields
// than the header) kept, for the label to be left blank and named.
label_text text_of_record(const table_fields& fields, const table_row& row);

// The records after the header, read to the end, as the texts of a run.
label_texts table_texts(table_reader& reader, const table_fields& fields);
