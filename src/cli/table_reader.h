#pragma once

#include "cli/byte_source.h"
#include "cli/list_reader.h"

#include <cstddef>
#include <string>
#include <vector>

// A record of a table: the line of the file it starts on (from 1), as a
// user finds it in the spreadsheet, and its fields. utf8 is false when a
// line of it is not text of the file's encoding, too_long when a line of it
// was too long to keep; its fields are then empty.
struct table_row {
  std::size_t number = 0;
  std::vector<std::u16string> fields;
  bool utf8 = true;
  bool too_long = false;
};

// A table as a spreadsheet exports it (CSV), read as a stream a record at a
// time, with the list's encodings and line ends (list_reader): the first
// record names the fields, and the separator is the one it uses (a comma, a
// semicolon as Italian spreadsheets write, or a tab). Quoting as RFC 4180:
// a field in double quotes may hold separators, line breaks (read as LF)
// and doubled quotes.
class table_reader {
public:
  // longest: the characters a line of the file may carry.
  table_reader(byte_source& in, std::size_t longest);

  // The header's names; false when the file holds no record (or is not text).
  bool header(std::vector<std::u16string>& names);
  // The next record after the header; false at the end.
  bool next(table_row& row);

  char16_t separator() const { return separator_; }
  bool not_text() const { return lines_.not_text(); }
  bool failed() const { return lines_.failed(); }

private:
  bool record(table_row& row);

  list_reader lines_;
  char16_t separator_ = u',';
};

// The separator a header line uses: the one of comma, semicolon and tab it
// holds most often outside quotes; a comma when it holds none.
char16_t separator_of(const std::u16string& header);
