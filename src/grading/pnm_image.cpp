/*
 * Reads the header through a cursor, then fills the grey image from decimal text or from packed
 * binary rows. The same cursor goes on into the samples of the text kinds, while the binary kinds
 * are read by address from where it stopped. The caller's image is left alone until the header has
 * passed its checks; after that, samples that end early return false with the image already
 * resized.
 */
#include "grading/pnm_image.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace {

// Reads the bytes after a PNM header field: white space and comments.
struct pnm_cursor {
  const std::string& bytes;
  std::size_t at = 2;

  void skip_space() {
    while (at < bytes.size()) {
      if (bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n')
          ++at;
      } else if (std::isspace(static_cast<unsigned char>(bytes[at]))) {
        ++at;
      } else {
        return;
      }
    }
  }

  // A decimal number; -1 when there is none or it is too large.
  long number() {
    skip_space();
    // Stays -1 until a digit is seen, which tells a missing number from a 0.
    long value = -1;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
      value = (value < 0 ? 0 : value * 10) + (bytes[at] - '0');
      if (value > std::numeric_limits<int>::max())
        return -1;
      ++at;
    }
    return value;
  }
};

} // namespace

bool looks_like_pnm(const std::string& bytes) {
  return bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6';
}

bool read_pnm(const std::string& bytes, grey_image& image) {
  if (!looks_like_pnm(bytes))
    return false;
  const char kind = bytes[1];
  const bool bitmap = kind == '1' || kind == '4';
  const bool colour = kind == '3' || kind == '6';
  const bool plain = kind <= '3';
  pnm_cursor in{bytes};
  // Declarators are evaluated from left to right, so the width is read before the height, as the
  // header has them.
  const long width = in.number(), height = in.number();
  const long max = bitmap ? 1 : in.number();
  if (width <= 0 || height <= 0 || max <= 0 || max > 65535 ||
      width * height > 400L * 1000 * 1000 / (colour ? 3 : 1))
    return false;
  image = grey_image{};
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.max = static_cast<int>(max);
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  image.grey.resize(pixels);
  const int channels = colour ? 3 : 1;
  if (plain) {
    for (std::size_t k = 0; k < pixels; ++k) {
      long value = 0;
      for (int c = 0; c < channels; ++c) {
        long v = -1;
        if (bitmap) {
          // Bitmap digits may stand without space between them, so they are taken one at a time;
          // number() would read 0110 as one value.
          in.skip_space();
          if (in.at < bytes.size() && (bytes[in.at] == '0' || bytes[in.at] == '1'))
            v = bytes[in.at++] - '0';
        } else {
          v = in.number();
        }
        if (v < 0 || v > max)
          return false;
        // Green and blue are not kept, but they must be read to bring the cursor to the next
        // pixel.
        if (c == 0)
          value = v;
      }
      // A bitmap's 1 is black.
      image.grey[k] = static_cast<std::uint16_t>(bitmap ? 1 - value : value);
    }
    return true;
  }
  // One white space after the header, then the raster.
  if (in.at >= bytes.size())
    return false;
  // Just one byte, because a raster byte may itself look like white space or a '#'.
  ++in.at;
  // Bitmap rows are padded to whole bytes: a width of 10 takes (10 + 7) / 8 = 2.
  const std::size_t row_bytes =
      bitmap ? (static_cast<std::size_t>(width) + 7) / 8
             : static_cast<std::size_t>(width) * channels * (max > 255 ? 2 : 1);
  if (bytes.size() - in.at < row_bytes * static_cast<std::size_t>(height))
    return false;
  const auto* raster = reinterpret_cast<const unsigned char*>(bytes.data() + in.at);
  for (long y = 0; y < height; ++y) {
    const unsigned char* row = raster + static_cast<std::size_t>(y) * row_bytes;
    for (long x = 0; x < width; ++x) {
      std::uint16_t v;
      if (bitmap) {
        // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted down by 5.
        v = (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 1;
      } else {
        const std::size_t sample = static_cast<std::size_t>(x) * channels;
        v = max > 255 ? static_cast<std::uint16_t>(row[2 * sample] << 8 | row[2 * sample + 1])
                      : row[sample];
      }
      // A binary sample above the maximum is cut to it, where a plain one makes the read fail.
      image.grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(v > max ? max : v);
    }
  }
  return true;
}
