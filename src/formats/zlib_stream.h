#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A zlib stream (deflate, one block) made from what the caller already
// knows about its data: bytes said as they are, and copies of bytes said
// before. It finds no repeats itself; that is the caller's knowledge, and
// why it is cheap. The block takes deflate's fixed codes or codes made for
// its own counts, whichever is shorter.
class zlib_stream {
public:
  void literal(unsigned char byte);
  // length bytes repeating those from distance back, 1 <= distance <= 32768,
  // length >= 3 (a copy longer than deflate's 258 goes in pieces).
  void copy(std::size_t length, std::size_t distance);
  // The stream with its checksum: the Adler-32 of the bytes it holds.
  std::string finish(std::uint32_t adler32) const;

private:
  struct token {
    std::uint16_t value;    // a byte, or a copy's length
    std::uint16_t distance; // 0 for a byte
  };
  std::vector<token> tokens_;
};
