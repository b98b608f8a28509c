#include "cli/table_reader.h"

#include <array>

char16_t separator_of(const std::u16string& header) {
  constexpr std::array<char16_t, 3> candidates{u',', u';', u'\t'};
  std::array<std::size_t, 3> seen{};
  bool quoted = false;
  // A doubled quote flips quoted twice and so changes nothing.
  for (char16_t c : header) {
    if (c == u'"')
      quoted = !quoted;
    else if (!quoted)
      for (std::size_t i = 0; i < candidates.size(); ++i)
        seen[i] += c == candidates[i];
  }
  // A tie goes to the earlier candidate: "a;b,c" gives the comma.
  std::size_t best = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i)
    if (seen[i] > seen[best])
      best = i;
  return candidates[best];
}

table_reader::table_reader(byte_source& in, std::size_t longest) : lines_(in, longest) {}

bool table_reader::header(std::vector<std::u16string>& names) {
  table_row row;
  if (!record(row))
    return false;
  names = std::move(row.fields);
  return true;
}

bool table_reader::next(table_row& row) { return record(row); }

// A record from as many lines as its quotes span. On the first line the
// separator is not known yet: it is the header's, found on that line.
bool table_reader::record(table_row& row) {
  list_line line;
  if (!lines_.next(line))
    return false;
  const bool first = line.number == 1;
  if (first)
    separator_ = separator_of(line.text);
  row = table_row{line.number, {}, line.utf8, line.too_long > 0};
  std::u16string field;
  enum class state { start, plain, quoted, quote_in_quoted } at = state::start;
  for (;;) {
    row.utf8 = row.utf8 && line.utf8;
    row.too_long = row.too_long || line.too_long > 0;
    for (char16_t c : line.text) {
      switch (at) {
      case state::start:
      case state::plain:
        if (c == separator_) {
          row.fields.push_back(std::move(field));
          field.clear();
          at = state::start;
        } else if (c == u'"' && at == state::start) {
          // A quote opens a quoted field only as its first character; in a"b it is kept as text.
          at = state::quoted;
        } else {
          field += c;
          at = state::plain;
        }
        break;
      case state::quoted:
        if (c == u'"')
          at = state::quote_in_quoted;
        else
          field += c;
        break;
      case state::quote_in_quoted:
        // Two quotes inside a quoted field stand for one: "a""b" reads as a"b.
        if (c == u'"') {
          field += c;
          at = state::quoted;
        } else if (c == separator_) {
          row.fields.push_back(std::move(field));
          field.clear();
          at = state::start;
        } else {
          // Text after a closing quote is kept, as spreadsheets read it.
          field += c;
          at = state::plain;
        }
        break;
      }
    }
    // If the input ends inside an open quote, what was gathered still becomes the last field.
    if (at != state::quoted)
      break;
    // A line break inside quotes belongs to the field.
    if (!lines_.next(line))
      break;
    field += u'\n';
  }
  // No separator follows the last field, so it is added here: "a,b," gives three fields, the last
  // empty.
  row.fields.push_back(std::move(field));
  if (!row.utf8 || row.too_long)
    row.fields.clear();
  return true;
}
