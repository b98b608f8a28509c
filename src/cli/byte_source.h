#pragma once

#include <cstddef>

// Bytes read a piece at a time: a list file, or standard input.
class byte_source {
public:
  virtual ~byte_source() = default;
  // Up to size bytes into buffer; 0 at the end. A failure to read ends it
  // too, and failed() then says so.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  virtual bool failed() const = 0;
};
