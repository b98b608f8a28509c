/*
 * Makes label texts from table records. read_fields resolves the templates against the header
 * once, and the table_fields it returns serves text_of_record for each record that table_texts
 * reads.
 */
#include "cli/table_source.h"

#include "messages/label_messages.h"

fields_reading read_fields(const std::vector<std::u16string>& header,
                           const std::optional<typed_template>& code,
                           const std::vector<typed_template>& lines) {
  fields_reading out;
  table_fields fields;
  fields.columns = header.size();
  // Leaves the reason in out.problem on failure; the callers below return at once, so the first
  // unknown field is the one reported and out.fields stays empty.
  const auto read = [&](const typed_template& typed) {
    std::u16string unknown;
    std::optional<field_template> made = field_template::read(typed.text, header, unknown);
    if (!made)
      out.problem = messages::unknown_field(typed.where, unknown, header);
    return made;
  };
  if (code) {
    std::optional<field_template> made = read(*code);
    if (!made)
      return out;
    fields.code = std::move(*made);
  }
  for (const typed_template& line : lines) {
    std::optional<field_template> made = read(line);
    if (!made)
      return out;
    fields.lines.push_back(std::move(*made));
  }
  out.fields = std::move(fields);
  return out;
}

label_text text_of_record(const table_fields& fields, const table_row& row) {
  // Tested first, so a record both too long and not UTF-8 is reported as too long.
  if (row.too_long) {
    label_text out{row.number, {}, true};
    out.fault = record_fault::too_long;
    return out;
  }
  if (!row.utf8)
    return {row.number, {}, false};
  return label_of_record(fields, row.number, row.fields);
}

// The reader must already be past the header.
label_texts table_texts(table_reader& reader, const table_fields& fields) {
  std::vector<label_text> records;
  for (table_row row; reader.next(row);)
    records.push_back(text_of_record(fields, row));
  return list_of(std::move(records), text_source::table);
}
