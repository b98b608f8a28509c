/*
 * Finds the horizontal resolution a PNG, JPEG or TIFF file states, in dots per inch. file_dpi
 * picks the format by its opening bytes and hands the whole file to that format's reader, which
 * converts metric units. A result of 0 means that no usable resolution was found.
 */
#include "grading/file_resolution.h"

#include <cstdint>

namespace {

constexpr double cm_per_inch = 2.54;

// Does no range check: callers make sure that at + size stays within b. The cast keeps bytes from
// 0x80 up from being sign-extended.
std::uint32_t big_endian(const std::string& b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int k = 0; k < size; ++k)
    v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
  return v;
}

std::uint32_t little_endian(const std::string& b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int k = size - 1; k >= 0; --k)
    v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
  return v;
}

// Chunks up to the first image data: pHYs in pixels a metre.
double png_dpi(const std::string& b) {
  std::size_t at = 8;
  while (at + 8 <= b.size()) {
    const std::uint32_t length = big_endian(b, at, 4);
    const std::string type = b.substr(at + 4, 4);
    if (type == "IDAT" || length > b.size() - at - 8)
      return 0;
    // The length test has already put all nine data bytes inside b, so the unit at offset 16 can
    // be read. 11811 pixels a metre gives 299.9994.
    if (type == "pHYs" && length == 9 && b[at + 16] == 1)
      return big_endian(b, at + 8, 4) * cm_per_inch / 100;
    // Length, type and CRC take four bytes each besides the data.
    at += 12 + length;
  }
  return 0;
}

// The JFIF segment right after the start of image.
double jpeg_dpi(const std::string& b) {
  if (b.size() < 18 || b.compare(2, 2, "\xFF\xE0") != 0 ||
      b.compare(6, 5, std::string("JFIF\0", 5)) != 0)
    return 0;
  const int unit = static_cast<unsigned char>(b[13]);
  const double x = big_endian(b, 14, 2);
  if (unit == 1)
    return x;
  // Unit 2 is dots per centimetre; unit 0 states only an aspect ratio, so it falls through to 0.
  if (unit == 2)
    return x * cm_per_inch;
  return 0;
}

// The first directory's XResolution (a fraction) and its unit.
double tiff_dpi(const std::string& b) {
  const bool little = b[0] == 'I';
  // Reads past the end yield 0, so a directory offset outside the file gives no entries.
  const auto read = [&](std::size_t at, int size) -> std::uint32_t {
    if (at + static_cast<std::size_t>(size) > b.size())
      return 0;
    return little ? little_endian(b, at, size) : big_endian(b, at, size);
  };
  const std::size_t directory = read(4, 4);
  const std::uint32_t entries = read(directory, 2);
  double resolution = 0;
  int unit = 2;
  for (std::uint32_t k = 0; k < entries; ++k) {
    const std::size_t entry = directory + 2 + 12 * static_cast<std::size_t>(k);
    if (entry + 12 > b.size())
      return 0;
    const std::uint32_t tag = read(entry, 2);
    if (tag == 282) {
      const std::size_t value = read(entry + 8, 4);
      const std::uint32_t over = read(value + 4, 4);
      // The numerator comes first: 3000000 over 10000 is 300.
      resolution = over ? static_cast<double>(read(value, 4)) / over : 0;
    } else if (tag == 296) {
      // A two-byte value sits at the start of the four-byte field in either byte order.
      unit = static_cast<int>(read(entry + 8, 2));
    }
  }
  if (unit == 2)
    return resolution;
  if (unit == 3)
    return resolution * cm_per_inch;
  return 0;
}

} // namespace

double file_dpi(const std::string& bytes) {
  if (bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0)
    return png_dpi(bytes);
  if (bytes.compare(0, 2, "\xFF\xD8") == 0)
    return jpeg_dpi(bytes);
  // The signatures contain a NUL, hence the explicit lengths.
  if (bytes.size() >= 8 && (bytes.compare(0, 4, std::string("II*\0", 4)) == 0 ||
                            bytes.compare(0, 4, std::string("MM\0*", 4)) == 0))
    return tiff_dpi(bytes);
  return 0;
}
