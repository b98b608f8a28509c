#pragma once

#include "cli/byte_source.h"

#include <cstddef>
#include <string_view>

// Bytes held whole, handed over as a stream would hand them.
class held_bytes : public byte_source {
public:
  explicit held_bytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t n = bytes_.copy(buffer, size);
    bytes_.remove_prefix(n);
    return n;
  }
  bool failed() const override { return false; }

private:
  std::string_view bytes_;
};
