#include "formats/flate.h"

#include "formats/zlib_stream.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t window = 32768, longest = 258, hash_bits = 15;

std::size_t hash_at(std::string_view s, std::size_t i) {
  const std::uint32_t v = std::uint32_t(static_cast<unsigned char>(s[i])) << 16 |
                          std::uint32_t(static_cast<unsigned char>(s[i + 1])) << 8 |
                          std::uint32_t(static_cast<unsigned char>(s[i + 2]));
  return (v * 2654435761u) >> (32 - hash_bits);
}

std::uint32_t adler32_of(std::string_view s) {
  std::uint32_t a = 1, b = 0;
  for (const char c : s) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

} // namespace

std::string deflated(std::string_view in) {
  zlib_stream z;
  // The last place each hash was seen, plus one (0: never).
  std::vector<std::size_t> last(std::size_t(1) << hash_bits, 0);
  std::size_t i = 0;
  while (i < in.size()) {
    if (i + 3 <= in.size()) {
      const std::size_t h = hash_at(in, i), seen = last[h];
      last[h] = i + 1;
      if (seen > 0 && i - (seen - 1) <= window && in.compare(seen - 1, 3, in, i, 3) == 0) {
        const std::size_t from = seen - 1;
        std::size_t length = 3;
        while (i + length < in.size() && length < longest && in[from + length] == in[i + length])
          ++length;
        z.copy(length, i - from);
        for (std::size_t k = i + 1; k < i + length && k + 3 <= in.size(); ++k)
          last[hash_at(in, k)] = k + 1;
        i += length;
        continue;
      }
    }
    z.literal(static_cast<unsigned char>(in[i]));
    ++i;
  }
  return z.finish(adler32_of(in));
}
