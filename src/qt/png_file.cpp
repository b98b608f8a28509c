/*
 * Builds a whole PNG in memory straight from the bars' rectangles. Two packed rows, one blank and
 * one crossed by the bars, stand for all scan lines; the filtered lines are deflated in one call,
 * and the result is framed as chunks. An empty array comes back for a bitmap without area or when
 * zlib fails.
 */
#include "qt/png_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace {

// Most significant byte first, as PNG wants: 300 goes out as 00 00 01 2C.
void put32(QByteArray& out, std::uint32_t v) {
  out += char(v >> 24);
  out += char(v >> 16);
  out += char(v >> 8);
  out += char(v);
}

void chunk(QByteArray& out, const char* type, const QByteArray& data) {
  put32(out, std::uint32_t(data.size()));
  // The CRC covers the type and the data but not the length just written.
  const qsizetype start = out.size();
  out.append(type, 4);
  out += data;
  const auto crc =
      crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(out.size() - start));
  put32(out, std::uint32_t(crc));
}

} // namespace

QByteArray png_file(const symbol_bitmap& b) {
  if (b.width <= 0 || b.height <= 0)
    return {};
  const std::size_t row_bytes = (std::size_t(b.width) + 7) / 8;

  // One bit a pixel, 1 white. Every bar spans the same rows.
  std::vector<unsigned char> white(row_bytes, 0xFF), bars(row_bytes, 0xFF);
  // Padding bits past the width are 0 in both rows: a width of 10 takes two bytes, the last 0xC0.
  if (b.width % 8)
    white.back() = bars.back() = static_cast<unsigned char>(0xFF << (8 - b.width % 8));
  // An empty span to begin with: without bars no y passes the test below and every row is white.
  int top = b.height, bottom = 0;
  for (const dot_rect& d : b.bars) {
    for (int x = std::max(d.left, 0); x < std::min(d.right, b.width); ++x)
      bars[std::size_t(x) >> 3] &= static_cast<unsigned char>(~(0x80 >> (x & 7)));
    top = std::min(top, d.top);
    bottom = std::max(bottom, d.bottom);
  }

  // Filter "Up" on every row after the first: a row like the one above is
  // all zeros.
  std::vector<unsigned char> raw((row_bytes + 1) * std::size_t(b.height), 0);
  const std::vector<unsigned char>* above = nullptr;
  for (int y = 0; y < b.height; ++y) {
    const std::vector<unsigned char>& row = y >= top && y < bottom ? bars : white;
    unsigned char* out = raw.data() + (row_bytes + 1) * std::size_t(y);
    if (!above) {
      std::copy(row.begin(), row.end(), out + 1);
    } else {
      out[0] = 2;
      // The same row again needs no work, as raw is already zeroed; only a switch between the two
      // rows is subtracted.
      if (above != &row)
        for (std::size_t i = 0; i < row_bytes; ++i)
          out[1 + i] = static_cast<unsigned char>(row[i] - (*above)[i]);
    }
    above = &row;
  }

  // One stream kept for every image: setting one up costs more than
  // deflating these rows.
  struct stream {
    z_stream z{};
    bool ready = deflateInit2(&z, 1, Z_DEFLATED, 15, 1, Z_DEFAULT_STRATEGY) == Z_OK;
    ~stream() { deflateEnd(&z); }
  };
  thread_local stream s;
  if (!s.ready || deflateReset(&s.z) != Z_OK)
    return {};
  QByteArray idat;
  // Room for the worst case, so that a single Z_FINISH call can end the stream; the excess is cut
  // off afterwards.
  idat.resize(qsizetype(deflateBound(&s.z, uLong(raw.size()))));
  s.z.next_in = raw.data();
  s.z.avail_in = uInt(raw.size());
  s.z.next_out = reinterpret_cast<Bytef*>(idat.data());
  s.z.avail_out = uInt(idat.size());
  if (deflate(&s.z, Z_FINISH) != Z_STREAM_END)
    return {};
  idat.resize(qsizetype(s.z.total_out));

  QByteArray ihdr;
  put32(ihdr, std::uint32_t(b.width));
  put32(ihdr, std::uint32_t(b.height));
  ihdr += char(1); // bit depth
  ihdr += char(0); // grey
  ihdr += char(0); // deflate
  ihdr += char(0); // adaptive filters
  ihdr += char(0); // not interlaced
  QByteArray phys;
  put32(phys, std::uint32_t(b.dots_per_metre()));
  put32(phys, std::uint32_t(b.dots_per_metre()));
  phys += char(1); // metres

  QByteArray out("\x89PNG\r\n\x1a\n", 8);
  chunk(out, "IHDR", ihdr);
  chunk(out, "pHYs", phys);
  chunk(out, "IDAT", idat);
  chunk(out, "IEND", {});
  return out;
}
