#pragma once

#include "cli/byte_source.h"

#include <cstddef>
#include <string>
#include <vector>

// A line of a list: its number from 1 and its text. utf8 is false when its
// bytes are not text of the list's encoding; the text is then empty. nul:
// the line holds a NUL, which no line of text has (its text is then empty).
// too_long counts the characters of a line too long to be kept: its text
// is then empty and only its length is known.
struct list_line {
  std::size_t number;
  std::u16string text;
  bool utf8;
  std::size_t too_long = 0;
  bool nul = false;
  // A table's record in a batch: the file its symbol goes to, as its
  // fields name it; why it makes no file, or what is said of it once
  // written, in line order with the batch's own messages. The reader
  // leaves them empty.
  std::string file{};
  std::u16string refused{}, note{};
};

// The lines of a list, read as a stream, one at a time, so that memory does
// not grow with the list: UTF-8 (a byte-order mark skipped), or UTF-16 LE
// or BE after their byte-order mark, as Notepad saves "Unicode"; LF or CRLF,
// the final newline optional. A list whose start is largely NUL bytes, or
// that starts with UTF-32's mark, is in none of these: said once for the
// whole list, not line by line. A NUL here and there in UTF-8 is named on
// its line.
class list_reader {
public:
  // longest: the characters a line may carry and still be kept whole; a
  // longer one is counted, not kept.
  list_reader(byte_source& in, std::size_t longest);

  // The next line; false at the end of the list, or when it is not text.
  bool next(list_line& line);

  // After next() gave false: the list is in another encoding (UTF-32,
  // UTF-16 without a mark, a binary file).
  bool not_text() const { return not_text_; }
  // Of those, UTF-32 with its byte-order mark.
  bool utf32() const { return utf32_; }
  // After next() gave false: reading failed along the way.
  bool failed() const { return in_.failed(); }

private:
  enum class encoding { unknown, utf8, utf16le, utf16be };
  bool fill();
  void find_encoding();
  bool next_utf8(list_line& line);
  bool next_utf16(list_line& line);

  byte_source& in_;
  std::size_t longest_bytes_;
  encoding encoding_ = encoding::unknown;
  std::vector<char> buffer_;
  std::size_t at_ = 0, end_ = 0;
  bool eof_ = false;
  bool not_text_ = false, utf32_ = false;
  std::size_t number_ = 0;
};
