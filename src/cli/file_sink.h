#pragma once

#include <string>
#include <string_view>

// A file written as it is made, whole or not at all: the bytes go to a
// temporary file beside the name, which takes the name only at commit. One
// dropped without commit leaves nothing behind and the name as it was.
class file_sink {
public:
  virtual ~file_sink() = default;
  // A failed write is kept for commit to tell; later bytes are only
  // counted.
  virtual void append(std::string_view bytes) = 0;
  // Gives the whole file its name. Empty, or why not (one line in Italian,
  // lower case), a failed append included.
  virtual std::u16string commit() = 0;
};
