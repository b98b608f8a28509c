/*
 * Packs literals and copies into a single deflate block inside a zlib wrapper. The calls that add
 * data just queue tokens; finish() counts the symbols those tokens need, builds Huffman codes for
 * the counts, and compares their full cost, header included, with that of deflate's fixed codes.
 * It then writes the tokens with the cheaper pair through a bit buffer and appends the checksum it
 * was given. The counting pass and the writing pass must map tokens to symbols in the same way,
 * which is why both use the same lookup tables.
 */
#include "formats/zlib_stream.h"

#include <algorithm>
#include <array>
#include <queue>

namespace {

constexpr unsigned short length_base[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr unsigned char length_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr unsigned short distance_base[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr unsigned char distance_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The code of each length 0..258, and of each distance: 1..256 directly,
// beyond that by its 128ths.
struct code_tables {
  std::array<unsigned char, 259> length{};
  std::array<unsigned char, 512> distance{};
  // Walks lengths and distances upwards once, moving to the next code when its base is reached.
  // Length 258 thus gets the last code, which has no extra bits, and not the one starting at 227.
  code_tables() {
    for (unsigned n = 3, l = 0; n <= 258; ++n) {
      while (l < 28 && length_base[l + 1] <= n)
        ++l;
      length[n] = static_cast<unsigned char>(l);
    }
    for (unsigned n = 1, d = 0; n <= 32768; ++n) {
      while (d < 29 && distance_base[d + 1] <= n)
        ++d;
      // Codes from distance 257 on have at least 7 extra bits, so a block of 128 distances shares
      // one code. Distance 300 is looked up at 256 + (299 >> 7) = 258, the entry filled at 257.
      if (n <= 256)
        distance[n - 1] = static_cast<unsigned char>(d);
      else if ((n - 1) % 128 == 0)
        distance[256 + ((n - 1) >> 7)] = static_cast<unsigned char>(d);
    }
  }
};
const code_tables tables;

unsigned length_code(unsigned length) { return tables.length[length]; }

unsigned distance_code(unsigned distance) {
  return distance <= 256 ? tables.distance[distance - 1]
                         : tables.distance[256 + ((distance - 1) >> 7)];
}

// Deflate's bits, first bit lowest.
class bit_writer {
public:
  explicit bit_writer(std::string& out) : out_(out) {}
  // n <= 16
  void bits(std::uint32_t v, int n) {
    // v must have no bits set above n, or they would spoil the bits that follow. At most 31 bits
    // wait here, so 16 more fit easily in the 64.
    acc_ |= std::uint64_t(v) << fill_;
    fill_ += n;
    if (fill_ >= 32) {
      const char four[4] = {char(acc_), char(acc_ >> 8), char(acc_ >> 16), char(acc_ >> 24)};
      out_.append(four, 4);
      acc_ >>= 32;
      fill_ -= 32;
    }
  }
  // Pads the last byte with zero bits, so what follows starts on a byte boundary.
  void flush() {
    for (; fill_ > 0; fill_ -= 8, acc_ >>= 8)
      out_ += char(acc_);
    fill_ = 0;
  }

private:
  std::string& out_;
  std::uint64_t acc_ = 0;
  int fill_ = 0;
};

// A prefix code: each symbol's length in bits, and its bits in the order
// they are written (a Huffman code goes first bit highest).
struct prefix_code {
  std::vector<unsigned char> lengths;
  std::vector<std::uint16_t> bits;

  explicit prefix_code(std::vector<unsigned char> l) : lengths(std::move(l)), bits(lengths.size()) {
    // Canonical codes, as the reader rebuilds them from the lengths alone.
    std::array<unsigned, 16> count{}, next{};
    for (unsigned char n : lengths)
      ++count[n];
    // Symbols of length 0 are unused; counting them would shift the first code of the other
    // lengths.
    count[0] = 0;
    // Finds the first code of each length. Lengths 2, 1, 3, 3 give first codes 0, 10 and 110 in
    // binary, so the symbols get 10, 0, 110 and 111.
    for (int n = 1, code = 0; n < 16; ++n) {
      code = (code + int(count[n - 1])) << 1;
      next[n] = unsigned(code);
    }
    for (std::size_t s = 0; s < lengths.size(); ++s)
      if (const int n = lengths[s]) {
        unsigned code = next[n]++, reversed = 0;
        // The writer sends the lowest bit first, so the code is mirrored: 110 is stored as 011.
        for (int i = 0; i < n; ++i)
          reversed |= ((code >> i) & 1) << (n - 1 - i);
        bits[s] = std::uint16_t(reversed);
      }
  }
  void put(bit_writer& w, unsigned symbol) const { w.bits(bits[symbol], lengths[symbol]); }
};

// Huffman code lengths for the counts, none over limit: where the code
// would be deeper, the counts are halved (the rare symbols come closer to
// the common ones) until it fits. At least two symbols get a code, which
// every reader accepts.
std::vector<unsigned char> code_lengths(std::vector<std::uint32_t> counts, int limit) {
  // With fewer than two symbols in use, the lowest unused ones are given a count of 1. The tree
  // below therefore has at least one merge, and its root is an inner node.
  auto used = std::count_if(counts.begin(), counts.end(), [](std::uint32_t c) { return c > 0; });
  for (std::size_t s = 0; used < 2 && s < counts.size(); ++s)
    if (counts[s] == 0) {
      counts[s] = 1;
      ++used;
    }
  for (;;) {
    // Leaves 0..n-1, inner nodes after them; parent of each node.
    const std::size_t n = counts.size();
    std::vector<std::size_t> parent(2 * n, 0);
    using node = std::pair<std::uint64_t, std::size_t>;
    // Smallest count first; equal counts go by node number, so the same input gives the same code.
    std::priority_queue<node, std::vector<node>, std::greater<node>> queue;
    for (std::size_t s = 0; s < n; ++s)
      if (counts[s] > 0)
        queue.push({counts[s], s});
    std::size_t next = n;
    while (queue.size() > 1) {
      const node a = queue.top();
      queue.pop();
      const node b = queue.top();
      queue.pop();
      parent[a.second] = parent[b.second] = next;
      queue.push({a.first + b.first, next++});
    }
    // The last node made is the root, and a leaf's code length is the number of steps up to it.
    const std::size_t root = next - 1;
    std::vector<unsigned char> lengths(n, 0);
    int deepest = 0;
    for (std::size_t s = 0; s < n; ++s)
      if (counts[s] > 0) {
        int depth = 0;
        for (std::size_t at = s; at != root; at = parent[at])
          ++depth;
        lengths[s] = static_cast<unsigned char>(depth);
        deepest = std::max(deepest, depth);
      }
    if (deepest <= limit)
      return lengths;
    // Rounding up keeps a used symbol at 1 or more, so it never loses its code. Counts 1, 1, 2, 4
    // give lengths 3, 3, 2, 1; under a limit of 2 they become 1, 1, 1, 2 and all get length 2.
    // Repeated halving ends in equal counts, whose shallow tree fits the limits used here.
    for (std::uint32_t& c : counts)
      if (c > 0)
        c = (c + 1) / 2;
  }
}

std::vector<unsigned char> fixed_lengths(std::size_t symbols) {
  std::vector<unsigned char> l(symbols, 5); // distances
  // 288 asks for the literal code. Its last two symbols are not written, but they must be there
  // because their 8-bit codes shift where the 9-bit ones begin.
  if (symbols == 288)
    for (std::size_t s = 0; s < symbols; ++s)
      l[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  return l;
}

// The lengths of both codes, run-length coded as deflate's header has them:
// 0-15 a length, 16 the last length again 3-6 times, 17 and 18 a run of
// 3-10 and 11-138 zeros.
struct header_symbol {
  unsigned char symbol, extra_bits, extra;
};

std::vector<header_symbol> run_lengths(const std::vector<unsigned char>& lengths) {
  std::vector<header_symbol> out;
  for (std::size_t i = 0; i < lengths.size();) {
    const unsigned char v = lengths[i];
    std::size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == v)
      ++run;
    i += run;
    if (v == 0) {
      // 150 zeros become runs of 138 and 12. After 140, two zeros are left, too few for a run, and
      // go out singly below.
      for (; run >= 11; run -= std::min<std::size_t>(run, 138))
        out.push_back({18, 7, static_cast<unsigned char>(std::min<std::size_t>(run, 138) - 11)});
      if (run >= 3) {
        out.push_back({17, 3, static_cast<unsigned char>(run - 3)});
        run = 0;
      }
    } else {
      // Symbol 16 repeats the length before it, so the value itself goes first. Nine equal lengths
      // become the value, a repeat of 6 and two single values.
      out.push_back({v, 0, 0});
      --run;
      for (; run >= 3; run -= std::min<std::size_t>(run, 6))
        out.push_back({16, 2, static_cast<unsigned char>(std::min<std::size_t>(run, 6) - 3)});
    }
    for (; run > 0; --run)
      out.push_back({v, 0, 0});
  }
  return out;
}

} // namespace

void zlib_stream::literal(unsigned char byte) { tokens_.push_back({byte, 0}); }

void zlib_stream::copy(std::size_t length, std::size_t distance) {
  while (length > 0) {
    std::size_t piece = std::min<std::size_t>(length, 258);
    // A remainder of 1 or 2 could not be coded as a copy. Length 259 is therefore split into 256
    // and 3, not 258 and 1.
    if (length - piece > 0 && length - piece < 3)
      piece = length - 3; // leave at least 3 for the last piece
    tokens_.push_back({std::uint16_t(piece), std::uint16_t(distance)});
    length -= piece;
  }
}

// Leaves the tokens as they are, so a second call gives the same stream. The checksum is written
// as passed, not computed or compared.
std::string zlib_stream::finish(std::uint32_t adler32) const {
  // How often each symbol comes, and the extra bits, which every code pays.
  std::vector<std::uint32_t> literals(286, 0), distances(30, 0);
  std::uint64_t extra_bits = 0;
  for (const token& t : tokens_) {
    if (t.distance == 0) {
      ++literals[t.value];
    } else {
      const unsigned l = length_code(t.value), d = distance_code(t.distance);
      ++literals[257 + l];
      ++distances[d];
      extra_bits += length_extra[l] + distance_extra[d];
    }
  }
  literals[256] = 1; // the block's end

  // The cost of the tokens under a given pair of code lengths, without writing anything.
  const auto data_bits = [&](const std::vector<unsigned char>& l,
                             const std::vector<unsigned char>& d) {
    std::uint64_t bits = extra_bits;
    for (std::size_t s = 0; s < literals.size(); ++s)
      bits += std::uint64_t(literals[s]) * l[s];
    for (std::size_t s = 0; s < distances.size(); ++s)
      bits += std::uint64_t(distances[s]) * d[s];
    return bits;
  };

  // Codes made for these counts, and the header that describes them.
  const prefix_code own_literals(code_lengths(literals, 15)),
      own_distances(code_lengths(distances, 15));
  // Trailing unused codes are left out of the header. The end symbol 256 has a count, so the
  // literal part keeps at least 257 lengths.
  std::size_t hlit = 286, hdist = 30;
  while (hlit > 257 && own_literals.lengths[hlit - 1] == 0)
    --hlit;
  while (hdist > 1 && own_distances.lengths[hdist - 1] == 0)
    --hdist;
  // Both sets of lengths are joined before run-length coding, since deflate lets a run cross from
  // one into the other.
  std::vector<unsigned char> both(own_literals.lengths.begin(),
                                  own_literals.lengths.begin() + std::ptrdiff_t(hlit));
  both.insert(both.end(), own_distances.lengths.begin(),
              own_distances.lengths.begin() + std::ptrdiff_t(hdist));
  const std::vector<header_symbol> header = run_lengths(both);
  std::vector<std::uint32_t> header_counts(19, 0);
  for (const header_symbol& h : header)
    ++header_counts[h.symbol];
  const prefix_code lengths_code(code_lengths(header_counts, 7));
  // The order deflate prescribes for these lengths; the ones at the end are dropped while they are
  // 0, down to four.
  static constexpr unsigned char order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                              11, 4,  12, 3, 13, 2, 14, 1, 15};
  std::size_t hclen = 19;
  while (hclen > 4 && lengths_code.lengths[order[hclen - 1]] == 0)
    --hclen;
  // The three bits that open the block are left out of both totals, so the comparison holds. On a
  // tie the fixed codes win.
  std::uint64_t own_bits =
      5 + 5 + 4 + 3 * hclen + data_bits(own_literals.lengths, own_distances.lengths);
  for (const header_symbol& h : header)
    own_bits += lengths_code.lengths[h.symbol] + h.extra_bits;

  static const prefix_code fixed_literals(fixed_lengths(288)), fixed_distances(fixed_lengths(30));
  const std::uint64_t fixed_bits = data_bits(fixed_literals.lengths, fixed_distances.lengths);
  const bool own = own_bits < fixed_bits;
  const prefix_code& lit = own ? own_literals : fixed_literals;
  const prefix_code& dist = own ? own_distances : fixed_distances;

  std::string out;
  out.reserve(std::size_t((std::min(own_bits, fixed_bits) + 7) / 8 + 16));
  out.assign("\x78\x01", 2); // deflate, 32 KiB window, no dictionary
  bit_writer w(out);
  w.bits(1, 1);           // the last block
  w.bits(own ? 2 : 1, 2); // its own codes, or the fixed ones
  if (own) {
    w.bits(unsigned(hlit - 257), 5);
    w.bits(unsigned(hdist - 1), 5);
    w.bits(unsigned(hclen - 4), 4);
    for (std::size_t i = 0; i < hclen; ++i)
      w.bits(lengths_code.lengths[order[i]], 3);
    for (const header_symbol& h : header) {
      lengths_code.put(w, h.symbol);
      w.bits(h.extra, h.extra_bits);
    }
  }
  for (const token& t : tokens_) {
    if (t.distance == 0) {
      lit.put(w, t.value);
      continue;
    }
    // A copy of 20 bytes from distance 300 writes symbol 269 with 1 in 2 extra bits, then distance
    // code 16 with 43 in 7 extra bits.
    const unsigned l = length_code(t.value), d = distance_code(t.distance);
    lit.put(w, 257 + l);
    w.bits(t.value - length_base[l], length_extra[l]);
    dist.put(w, d);
    w.bits(t.distance - distance_base[d], distance_extra[d]);
  }
  lit.put(w, 256);
  w.flush();
  // zlib stores the checksum highest byte first, unlike the bits before it.
  for (int shift = 24; shift >= 0; shift -= 8)
    out += char(adler32 >> shift);
  return out;
}
