#include "formats/png.h"

#include "formats/zlib_stream.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// The rows are deflated here rather than by zlib. A symbol's rows are nearly
// all copies of the row above: zlib looked at every byte of them and spent
// three quarters of a PNG batch doing so. Here a row like the one above
// costs a comparison and a few codes, and only the rows that differ are
// coded byte by byte, so a PNG costs what the picture holds.

namespace {

void put32(std::string& out, std::uint32_t v) {
  out += char(v >> 24);
  out += char(v >> 16);
  out += char(v >> 8);
  out += char(v);
}

std::uint32_t crc32(const unsigned char* p, std::size_t n) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k)
        c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i)
    c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  put32(out, crc32(reinterpret_cast<const unsigned char*>(out.data() + start), out.size() - start));
}

// The Adler-32 of the filtered rows, a row at a time: a row of n bytes with
// sum s and weighted sum w (each byte times the bytes from it to the row's
// end) takes a to a + s and b to b + n a + w, so a row that repeats costs
// the same few operations again.
class adler32 {
public:
  struct row_sums {
    std::uint64_t n, s, w;
  };
  static row_sums sums_of(const unsigned char* p, std::size_t n) {
    std::uint64_t s = 0, w = 0;
    for (std::size_t i = 0; i < n; ++i) {
      s += p[i];
      w += std::uint64_t(n - i) * p[i];
    }
    return {n % base, s % base, w % base};
  }
  void add(const row_sums& r) {
    b_ = (b_ + r.n * a_ + r.w) % base;
    a_ = (a_ + r.s) % base;
  }
  std::uint32_t value() const { return std::uint32_t(b_ << 16 | a_); }

private:
  static constexpr std::uint64_t base = 65521;
  std::uint64_t a_ = 1, b_ = 0;
};

// A row's bytes: each as it is, or as a copy of bytes before it in the
// row, the longest of the last few places that start alike. A row holds
// few kinds of bytes (bars, a character's pattern repeating): this is
// where they shrink.
void code_bytes(zlib_stream& z, const unsigned char* p, std::size_t n) {
  constexpr std::size_t no_place = std::size_t(-1), tries = 8;
  // The last place of each hash of three bytes, and the place before each
  // with the same hash.
  std::size_t slots = 64;
  while (slots < n && slots < 4096)
    slots *= 2;
  thread_local std::vector<std::size_t> last, before;
  last.assign(slots, no_place);
  before.assign(n, no_place);
  const auto hash = [&](std::size_t i) {
    return ((std::size_t(p[i]) << 16 | std::size_t(p[i + 1]) << 8 | p[i + 2]) * 2654435761u >> 8) &
           (slots - 1);
  };
  const auto remember = [&](std::size_t i) {
    if (i + 3 <= n) {
      const std::size_t h = hash(i);
      before[i] = last[h];
      last[h] = i;
    }
  };
  for (std::size_t i = 0; i < n;) {
    std::size_t best = 0, from = 0;
    if (i + 3 <= n) {
      std::size_t at = last[hash(i)];
      for (std::size_t t = 0; t < tries && at != no_place && i - at <= 32768;
           ++t, at = before[at]) {
        std::size_t length = 0;
        while (i + length < n && length < 258 && p[at + length] == p[i + length])
          ++length;
        if (length > best) {
          best = length;
          from = at;
        }
      }
    }
    if (best >= 3) {
      z.copy(best, i - from);
      for (std::size_t k = 0; k < best; ++k)
        remember(i + k);
      i += best;
    } else {
      z.literal(p[i]);
      remember(i);
      ++i;
    }
  }
}

// A row like the one above, filtered: 2, then row_bytes zeros.
void code_same_row(zlib_stream& z, std::size_t row_bytes) {
  z.literal(2);
  z.literal(0);
  if (row_bytes - 1 >= 3)
    z.copy(row_bytes - 1, 1);
  else
    for (std::size_t i = 1; i < row_bytes; ++i)
      z.literal(0);
}

// Whether rows like the one above go cheaper as one copy of whole rows
// than each as its 2 and run of zeros. In 258ths of a bit, at about two
// bits a code once the codes are made for the picture: a copy reaching far
// back pays extra bits for the distance, a row on its own pays for the
// codes each row needs.
bool whole_rows_cheaper(std::size_t line) {
  const std::size_t distance_bits = line <= 4 ? 0 : std::size_t(std::bit_width(line - 1)) - 2;
  const std::size_t as_rows = line * (2 + distance_bits);
  const std::size_t as_runs = 258 * (2 * 2 + 2 * ((line - 2) / 258 + 1) + 5);
  return as_rows < as_runs;
}

std::string deflated_rows(const raster& picture) {
  const std::size_t row_bytes = picture.row_bytes(), line = row_bytes + 1;
  zlib_stream z;
  adler32 check;

  // k rows like the one above, each with filter "up", as its difference
  // from the row above: 2, then zeros. The first goes as its bytes, the
  // others, when it pays, as one copy of the rows before them.
  const bool copy_rows = line <= 32768 && whole_rows_cheaper(line);
  const adler32::row_sums same_sums = {line % 65521, 2, 2 * line % 65521};
  const auto rows_like_above = [&](std::size_t k) {
    for (std::size_t i = 0; i < k; ++i) {
      if (i == 1 && copy_rows && (k - 1) * line >= 3) {
        z.copy((k - 1) * line, line);
        break;
      }
      code_same_row(z, row_bytes);
    }
  };

  // A row that differs from the one above goes as a copy of an earlier row
  // sent as itself when there is one alike (back to white after the bars),
  // or else as itself (filter "none") or as its difference from the row
  // above, whichever changes from byte to byte less often (a row back to
  // white is a run as itself).
  std::vector<unsigned char> as_is(line), up(line);
  const auto changes = [](const std::vector<unsigned char>& bytes) {
    std::size_t n = 0;
    for (std::size_t i = 1; i < bytes.size(); ++i)
      n += bytes[i] != bytes[i - 1];
    return n;
  };
  std::vector<int> sent_as_is;
  const auto row_that_differs = [&](int y) {
    as_is[0] = 0;
    std::memcpy(as_is.data() + 1, picture.row(y), row_bytes);
    for (auto r = sent_as_is.rbegin(); r != sent_as_is.rend(); ++r) {
      const std::size_t distance = std::size_t(y - *r) * line;
      if (distance > 32768 || line < 3)
        break;
      if (std::memcmp(picture.row(y), picture.row(*r), row_bytes) == 0) {
        z.copy(line, distance);
        check.add(adler32::sums_of(as_is.data(), line));
        return;
      }
    }
    if (y > 0) {
      up[0] = 2;
      const unsigned char *dots = picture.row(y), *above = picture.row(y - 1);
      for (std::size_t i = 0; i < row_bytes; ++i)
        up[1 + i] = static_cast<unsigned char>(dots[i] - above[i]);
      if (changes(up) < changes(as_is)) {
        code_bytes(z, up.data(), line);
        check.add(adler32::sums_of(up.data(), line));
        return;
      }
    }
    code_bytes(z, as_is.data(), line);
    check.add(adler32::sums_of(as_is.data(), line));
    sent_as_is.push_back(y);
  };

  std::size_t repeats = 0;
  for (int y = 0; y < picture.height(); ++y) {
    if (y > 0 && std::memcmp(picture.row(y), picture.row(y - 1), row_bytes) == 0) {
      ++repeats;
      check.add(same_sums);
      continue;
    }
    rows_like_above(repeats);
    repeats = 0;
    row_that_differs(y);
  }
  rows_like_above(repeats);
  return z.finish(check.value());
}

} // namespace

std::string png_file(const raster& picture, int dpi) {
  if (picture.empty())
    return {};
  std::string ihdr;
  put32(ihdr, std::uint32_t(picture.width()));
  put32(ihdr, std::uint32_t(picture.height()));
  ihdr += char(1); // bit depth
  ihdr += char(0); // grey
  ihdr += char(0); // deflate
  ihdr += char(0); // adaptive filters
  ihdr += char(0); // not interlaced
  std::string phys;
  put32(phys, std::uint32_t(dots_per_metre(dpi)));
  put32(phys, std::uint32_t(dots_per_metre(dpi)));
  phys += char(1); // metres

  std::string out("\x89PNG\r\n\x1a\n", 8);
  chunk(out, "IHDR", ihdr);
  chunk(out, "pHYs", phys);
  chunk(out, "IDAT", deflated_rows(picture));
  chunk(out, "IEND", {});
  return out;
}
