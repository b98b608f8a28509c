// The PNG's bytes as a reader takes them apart: the signature, the chunks
// in order with their checksums, the header's fields, the resolution, and
// image data that inflates to exactly the raster's rows.
#include "code39/patterns.h"
#include "formats/png.h"
#include "formats/raster.h"
#include "formats/symbol_bitmap.h"
#include "model/symbol_drawing.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// The same two names the drawing code uses for bar and space colours, so the rectangles below and
// the ones a symbol produces go through the same colour handling.
constexpr code39::color black = code39::black, white = code39::white;

// Reads four bytes, most significant first, the order PNG uses for its integers. Each char goes
// through unsigned char because a signed one from 0x80 up would be sign-extended and smear ones
// over the higher bytes. The bytes 00 00 0B 13 give 0x0B13, 2835. The caller must make sure that
// at + 3 lies inside the string.
std::uint32_t be32(const std::string& s, std::size_t at) {
  return std::uint32_t(static_cast<unsigned char>(s[at])) << 24 |
         std::uint32_t(static_cast<unsigned char>(s[at + 1])) << 16 |
         std::uint32_t(static_cast<unsigned char>(s[at + 2])) << 8 |
         std::uint32_t(static_cast<unsigned char>(s[at + 3]));
}

struct chunk {
  std::string type, data;
};

// The chunks after the signature, each checked against its CRC.
std::vector<chunk> chunks_of(const std::string& png) {
  std::vector<chunk> out;
  // The walk starts past the 8 signature bytes and has no step of its own: the end of the body
  // moves it on by what the length field says.
  for (std::size_t at = 8; at < png.size();) {
    // A chunk with no data still takes 12 bytes: length, type and checksum, 4 each. This test
    // comes first because the subtraction of 12 below is unsigned and would wrap round on a
    // shorter rest.
    if (png.size() - at < 12) {
      ADD_FAILURE() << "a chunk cut short at " << at;
      break;
    }
    const std::size_t length = be32(png, at);
    // Written as a subtraction, so that a huge length field cannot overflow a sum and pass for one
    // that fits.
    if (png.size() - at - 12 < length) {
      ADD_FAILURE() << "a chunk longer than the file at " << at;
      break;
    }
    const std::string type = png.substr(at + 4, 4);
    // The checksum covers the type and the data but not the length field: hence the start at at +
    // 4 and the count of length + 4.
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), uInt(length + 4));
    EXPECT_EQ(be32(png, at + 8 + length), crc) << type << " checksum";
    out.push_back({type, png.substr(at + 8, length)});
    // A wrong checksum is reported but does not stop the walk, since the length alone finds the
    // next chunk.
    at += 12 + length;
  }
  return out;
}

// Unpacks a zlib stream whose size the caller knows. With room for one byte more than expected, a
// stream one byte too long comes back longer and fails the caller's size check, and one longer
// still makes uncompress report an error. The result is cut to the length uncompress wrote.
std::string inflated(const std::string& data, std::size_t expected) {
  std::string out(expected + 1, '\0'); // one more, to see a longer stream
  uLongf size = uLongf(out.size());
  const int status = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                                reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()));
  EXPECT_EQ(status, Z_OK) << "the image data does not inflate";
  out.resize(size);
  return out;
}

// The whole file, field by field, against the raster it was made from.
void check_png(const std::string& png, const raster& picture, int dpi) {
  // The ASSERT macros return from the function they stand in, so this helper has to be void, and
  // each one here guards the indexing that follows it.
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const std::vector<chunk> chunks = chunks_of(png);
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "pHYs");
  EXPECT_EQ(chunks[2].type, "IDAT");
  EXPECT_EQ(chunks[3].type, "IEND");

  const std::string& ihdr = chunks[0].data;
  ASSERT_EQ(ihdr.size(), 13u);
  EXPECT_EQ(be32(ihdr, 0), std::uint32_t(picture.width()));
  EXPECT_EQ(be32(ihdr, 4), std::uint32_t(picture.height()));
  // The length is given because the literal holds NUL bytes: without it the string would end after
  // the first byte.
  EXPECT_EQ(ihdr.substr(8), std::string("\1\0\0\0\0", 5))
      << "1 bit, grey, deflate, adaptive filters, not interlaced";

  const std::string& phys = chunks[1].data;
  ASSERT_EQ(phys.size(), 9u);
  EXPECT_EQ(be32(phys, 0), std::uint32_t(dots_per_metre(dpi)));
  EXPECT_EQ(be32(phys, 4), std::uint32_t(dots_per_metre(dpi)));
  EXPECT_EQ(phys[8], 1) << "metres";

  // Each row: its filter byte, then the dots, one bit each, 1 white.
  const std::size_t row_bytes = (std::size_t(picture.width()) + 7) / 8;
  const std::string rows =
      inflated(chunks[2].data, (row_bytes + 1) * std::size_t(picture.height()));
  ASSERT_EQ(rows.size(), (row_bytes + 1) * std::size_t(picture.height()));
  // PNG takes the row above the first one to be all zero, so filter 2 on row 0 leaves its bytes as
  // they are.
  std::vector<unsigned char> above(row_bytes, 0);
  for (int y = 0; y < picture.height(); ++y) {
    const std::size_t at = std::size_t(y) * (row_bytes + 1);
    const int filter = static_cast<unsigned char>(rows[at]);
    // Filter 0 stores the bytes as they are and filter 2 stores the difference from the byte
    // above. These two are all the loop below can undo, so another type stops the check here.
    ASSERT_TRUE(filter == 0 || filter == 2) << "row " << y << " filter " << filter;
    // The cast brings the sum back to a byte, as the filter works modulo 256: 0xF0 above and 0x10
    // stored make 0x100, which is 0x00.
    std::vector<unsigned char> row(row_bytes);
    for (std::size_t i = 0; i < row_bytes; ++i)
      row[i] = static_cast<unsigned char>(rows[at + 1 + i] + (filter == 2 ? above[i] : 0));
    // The leftmost dot is the highest bit of its byte: dot 10 is in byte 1 under the mask 0x20.
    for (int x = 0; x < picture.width(); ++x)
      ASSERT_EQ(bool(row[std::size_t(x) / 8] & (0x80 >> (x % 8))), picture.white(x, y))
          << "dot " << x << "," << y;
    // The next row's differences are against the restored bytes, so it is the unfiltered row that
    // is kept.
    above = row;
  }

  EXPECT_EQ(chunks[3].data, "");
  // An end chunk has no data, so its 12 bytes, checksum included, are the same in every PNG.
  // Finding them last also shows that nothing trails the file.
  EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
}

// Takes the same steps as a real symbol: drawing, bitmap at the resolution, raster. The patterns
// are loaded before the drawing is made from them.
raster symbol_raster(const std::u16string& text, int dpi) {
  code39::loadpatterns();
  return raster_of(bitmap_of(symbol_of(text, plain_upper), dpi));
}

// Rectangles may start up to 3 dots outside the left and top edges and may run past the right and
// bottom ones, so clipping is exercised too. About one in three is white and cuts into what was
// painted before it. The fixed seed repeats the same picture on every run with the same standard
// library.
raster random_raster(unsigned seed, int width, int height, int rects) {
  std::mt19937 random(seed);
  const auto in = [&](int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
  };
  std::vector<dot_rect> r(static_cast<std::size_t>(rects));
  for (dot_rect& d : r) {
    d = {in(-3, width), in(-3, height), 0, 0, in(0, 2) ? black : white};
    // The far edges are set after the near ones they are counted from, at least one dot away, so
    // no rectangle is empty before clipping.
    d.right = d.left + in(1, width / 2 + 1);
    d.bottom = d.top + in(1, height / 2 + 1);
  }
  return raster(width, height, r);
}

// Rows that come back after others: stripes of two, three and one rows.
raster stripes(int width, int height) {
  std::vector<dot_rect> r;
  // Every six rows hold two with the left third black, one blank, one with the right half black
  // and two blank.
  for (int y = 0; y < height; y += 6) {
    r.push_back({0, y, width / 3, y + 2, black});
    r.push_back({width / 2, y + 3, width, y + 4, black});
  }
  return raster(width, height, r);
}

} // namespace

TEST(PngBytes, EveryFieldAndTheRowsOfTheRaster) {
  // The widths are chosen around byte edges: 1, 2, 9 and 13 dots leave a partly used last byte. In
  // the last case a row is 32770 bytes plus its filter byte, more than the 32768 that deflate can
  // reach back, so a row cannot be coded as a copy of the one above it.
  const struct {
    const char* name;
    raster picture;
    int dpi;
  } cases[] = {
      {"a symbol at 600 dpi", symbol_raster(u"QUENDLE 42", 600), 600},
      {"a symbol at 300 dpi", symbol_raster(u"QUENDLE 42", 300), 300},
      {"one character at 72 dpi", symbol_raster(u"A", 72), 72},
      {"86 characters at 2400 dpi", symbol_raster(std::u16string(86, u'Z'), 2400), 2400},
      {"a white dot", raster(1, 1), 300},
      {"a black dot", raster(1, 1, {{0, 0, 1, 1, black}}), 300},
      {"a row of two dots", raster(2, 3, {{1, 1, 2, 2, black}}), 300},
      {"width not a multiple of eight", raster(13, 5, {{3, 1, 11, 4, black}}), 96},
      {"rows come back", stripes(150, 60), 1200},
      {"any rectangles", random_raster(1, 301, 97, 40), 203},
      {"any rectangles, narrow", random_raster(2, 9, 200, 30), 600},
      {"rows wider than a copy reaches back",
       raster(32768 * 8 + 9, 6, {{5, 1, 32768 * 8, 5, black}}), 2400},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    check_png(png_file(t.picture, t.dpi), t.picture, t.dpi);
  }
}

TEST(PngBytes, DotsPerMetreAtEachResolution) {
  // A metre is 1 / 0.0254 inches, and the result is rounded to a whole number: 72 / 0.0254 is
  // 2834.6, so 2835.
  const struct {
    int dpi, per_metre;
  } cases[] = {{72, 2835},   {96, 3780},    {203, 7992},  {300, 11811},
               {600, 23622}, {1200, 47244}, {2400, 94488}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.dpi) + " dpi");
    EXPECT_EQ(dots_per_metre(t.dpi), t.per_metre);
    const std::string png = png_file(raster(4, 4), t.dpi);
    ASSERT_GT(png.size(), 41u);
    // Fixed offsets work because the header chunk has a fixed size: 8 bytes of signature and 12 +
    // 13 of IHDR put the next length at 33, its type at 37 and the two resolutions at 41 and 45.
    EXPECT_EQ(png.substr(37, 4), "pHYs");
    EXPECT_EQ(be32(png, 41), std::uint32_t(t.per_metre));
    EXPECT_EQ(be32(png, 45), std::uint32_t(t.per_metre));
  }
}

TEST(PngBytes, NothingForAnEmptyRaster) {
  // An empty raster gives an empty string, not a PNG with a signature and no picture.
  EXPECT_EQ(png_file(raster(), 600), "");
  EXPECT_EQ(png_file(symbol_raster(u"\u00E7", 600), 600), "");
}

// The image data is no larger than zlib made it of the same rows (at the
// level the encoder it replaced used): the repeats are all found.
TEST(PngBytes, NoLargerThanZlibMakesTheSameRows) {
  const struct {
    std::u16string text;
    int dpi;
  } cases[] = {{u"QUENDLE 42", 300},
               {u"QUENDLE 42", 600},
               {u"CODICE A BARRE", 1200},
               {std::u16string(86, u'Z'), 2400}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.dpi) + " dpi");
    const raster picture = symbol_raster(t.text, t.dpi);
    const std::vector<chunk> chunks = chunks_of(png_file(picture, t.dpi));
    ASSERT_EQ(chunks.size(), 4u);
    // The rows are taken back out of the PNG itself, filter bytes included, so both compressors
    // are measured on identical input.
    const std::string rows = inflated(chunks[2].data, (picture.row_bytes() + 1) * picture.height());
    z_stream z{};
    // Level 1 with the full 32 KiB window and the least memory. Window bits of 15 also ask for the
    // zlib header and checksum, which the chunk's data has too, so the two sizes compare like with
    // like.
    ASSERT_EQ(deflateInit2(&z, 1, Z_DEFLATED, 15, 1, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound needs the stream set up first. A buffer of that size lets a single deflate call
    // with Z_FINISH reach the end of the stream.
    std::string zlib_made(deflateBound(&z, uLong(rows.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rows.data()));
    z.avail_in = uInt(rows.size());
    z.next_out = reinterpret_cast<Bytef*>(zlib_made.data());
    z.avail_out = uInt(zlib_made.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    EXPECT_LE(chunks[2].data.size(), z.total_out);
    deflateEnd(&z);
  }
}
