#include "formats/flate.h"

#include "formats/zlib_stream.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t window = 32768, longest = 258, hash_bits = 15;
// Places tried for each repeat: a page's words recur at many places, and the
// most recent is seldom the longest.
constexpr int chain_tries = 8;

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
  // head: the last place each hash was seen, plus one (0: never); chain: for
  // a place within the window, the place before it with the same hash.
  std::vector<std::size_t> head(std::size_t(1) << hash_bits, 0), chain(window, 0);
  const auto remember = [&](std::size_t k) {
    const std::size_t h = hash_at(in, k);
    chain[k % window] = head[h];
    head[h] = k + 1;
  };
  std::size_t i = 0;
  while (i < in.size()) {
    std::size_t best = 0, from = 0;
    if (i + 3 <= in.size()) {
      std::size_t seen = head[hash_at(in, i)];
      for (int tries = 0; seen > 0 && i - (seen - 1) <= window && tries < chain_tries; ++tries) {
        const std::size_t at = seen - 1;
        std::size_t length = 0;
        while (i + length < in.size() && length < longest && in[at + length] == in[i + length])
          ++length;
        if (length > best) {
          best = length;
          from = at;
          if (length == longest)
            break;
        }
        const std::size_t before = chain[at % window];
        if (before >= seen)
          break; // the slot was reused by a later place: the chain ends
        seen = before;
      }
    }
    if (best >= 3) {
      z.copy(best, i - from);
      for (std::size_t k = i; k < i + best && k + 3 <= in.size(); ++k)
        remember(k);
      i += best;
      continue;
    }
    if (i + 3 <= in.size())
      remember(i);
    z.literal(static_cast<unsigned char>(in[i]));
    ++i;
  }
  return z.finish(adler32_of(in));
}
