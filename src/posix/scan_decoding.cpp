/*
 * Turns the bytes of a scan into rows of grey values, choosing the decoder by the leading bytes
 * and not by a file name. Each decoder reads from memory, has sized check the dimensions and
 * prepare the image, then fills it from the top row down. libpng and libjpeg report errors by
 * longjmp back into their decoder, which frees the library's state and returns false; libtiff
 * reports them by return values. After a false the image may already be resized or partly filled,
 * so its contents mean nothing.
 */
#include "posix/scan_decoding.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <vector>

namespace {

// Far past any page a scanner makes (A3 at 2400 dpi is 0.9 gigapixel).
constexpr std::size_t most_pixels = 1000u * 1000u * 1000u;

// Dividing instead of multiplying keeps the test itself from overflowing: at a height of 40000 the
// widest image let through is 25000. The bound also keeps both sides within int.
bool sized(grey_image& image, std::size_t width, std::size_t height, int max) {
  if (width == 0 || height == 0 || width > most_pixels / height)
    return false;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.max = max;
  image.grey.assign(width * height, 0);
  return true;
}

struct png_bytes {
  const std::string& bytes;
  // Starts after the signature, which decode_scan has already compared; png_set_sig_bytes tells
  // libpng the same.
  std::size_t at = 8;
};

void png_read(png_structp png, png_bytep out, png_size_t size) {
  auto* in = static_cast<png_bytes*>(png_get_io_ptr(png));
  // at never passes the end, so the subtraction cannot wrap. png_error does not return.
  if (size > in->bytes.size() - in->at)
    png_error(png, "truncated");
  std::memcpy(out, in->bytes.data() + in->at, size);
  in->at += size;
}

bool decode_png(const std::string& bytes, grey_image& image) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  png_bytes in{bytes};
  // Everything libpng's longjmp may leave is made before it: no destructor
  // is skipped.
  std::vector<png_byte> row, whole;
  // Later errors in libpng come back here as a second return from setjmp, including the one raised
  // below when sized refuses.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &in, png_read);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  // Palettes become RGB, grey under 8 bits becomes 8, and transparency becomes an alpha channel,
  // which the next call drops.
  png_set_expand(png);
  png_set_strip_alpha(png);
  // Must follow the transformations: depth, channels and row size below then describe the rows as
  // delivered, not as stored.
  png_read_update_info(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int channels = png_get_channels(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!sized(image, width, height, depth == 16 ? 65535 : 255))
    png_error(png, "size");
  // Interlaced files come whole only row by row after all passes.
  const int passes = png_set_interlace_handling(png);
  row.resize(png_get_rowbytes(png, info));
  // Bytes from one pixel to the next: 1 for 8-bit grey, 6 for 16-bit RGB.
  const std::size_t step = static_cast<std::size_t>(channels) * (depth == 16 ? 2 : 1);
  if (passes > 1)
    whole.resize(row.size() * height);
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y) {
      png_bytep target = passes > 1 ? whole.data() + row.size() * y : row.data();
      png_read_row(png, target, nullptr);
      if (pass + 1 < passes)
        continue;
      for (png_uint_32 x = 0; x < width; ++x) {
        const png_byte* p = target + step * x;
        // 16-bit samples come high byte first: 0x12 and 0x34 give 4660.
        image.grey[static_cast<std::size_t>(y) * width + x] =
            depth == 16 ? static_cast<std::uint16_t>(p[0] << 8 | p[1]) : p[0];
      }
    }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

struct jpeg_failure {
  // Has to stay the first member: jpeg_fail casts libjpeg's pointer to the manager back to the
  // whole structure.
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

// libjpeg's own error_exit ends the process, and a replacement must not return, hence the jump.
void jpeg_fail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<jpeg_failure*>(info->err)->back, 1);
}

bool decode_jpeg(const std::string& bytes, grey_image& image) {
  jpeg_decompress_struct info;
  jpeg_failure failure;
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = jpeg_fail;
  // Keeps libjpeg's warnings off standard error.
  failure.manager.output_message = [](j_common_ptr) {};
  jpeg_create_decompress(&info);
  std::vector<JSAMPLE> row;
  if (setjmp(failure.back)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Colour is asked for as RGB so that the first sample is red; left alone, a file stored as RGB
  // or YCbCr and one stored as CMYK would not share a layout.
  if (info.jpeg_color_space != JCS_GRAYSCALE)
    info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (!sized(image, info.output_width, info.output_height, 255))
    jpeg_fail(reinterpret_cast<j_common_ptr>(&info));
  row.resize(static_cast<std::size_t>(info.output_width) * info.output_components);
  while (info.output_scanline < info.output_height) {
    // Taken before the read, which moves output_scanline on.
    const std::size_t y = info.output_scanline;
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (std::size_t x = 0; x < info.output_width; ++x)
      image.grey[y * info.output_width + x] = row[x * info.output_components];
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// libtiff reads from memory through its own callbacks.
struct tiff_bytes {
  const std::string& bytes;
  toff_t at = 0;
};

// Gives what is left when asked for more: with 100 bytes and at at 90, a request for 20 returns
// 10. At or past the end it returns 0.
tsize_t tiff_read(thandle_t h, tdata_t out, tsize_t size) {
  auto* in = static_cast<tiff_bytes*>(h);
  const toff_t left = in->at < in->bytes.size() ? in->bytes.size() - in->at : 0;
  const toff_t n = std::min<toff_t>(left, static_cast<toff_t>(size));
  std::memcpy(out, in->bytes.data() + in->at, n);
  in->at += n;
  return static_cast<tsize_t>(n);
}

tsize_t tiff_write(thandle_t, tdata_t, tsize_t) { return 0; }

// SEEK_SET takes the offset as it is. A place past the end is accepted, and tiff_read then finds
// nothing there.
toff_t tiff_seek(thandle_t h, toff_t offset, int whence) {
  auto* in = static_cast<tiff_bytes*>(h);
  if (whence == SEEK_CUR)
    offset += in->at;
  else if (whence == SEEK_END)
    offset += in->bytes.size();
  in->at = offset;
  return offset;
}

int tiff_close(thandle_t) { return 0; }
toff_t tiff_size(thandle_t h) { return static_cast<tiff_bytes*>(h)->bytes.size(); }
int tiff_map(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiff_unmap(thandle_t, tdata_t, toff_t) {}

bool decode_tiff(const std::string& bytes, grey_image& image) {
  // These handlers belong to the whole process, so libtiff stays silent after this call too.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  tiff_bytes in{bytes};
  // The m in the mode turns memory mapping off, which is why tiff_map can simply decline. in has
  // to outlive tiff, as the callbacks read through it.
  TIFF* tiff = TIFFClientOpen("scan", "rm", &in, tiff_read, tiff_write, tiff_seek, tiff_close,
                              tiff_size, tiff_map, tiff_unmap);
  if (!tiff)
    return false;
  // A missing tag leaves its 0, which sized refuses.
  std::uint32_t width = 0, height = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  bool ok = sized(image, width, height, 255);
  if (ok) {
    // Every layout libtiff knows, as 8-bit RGBA from the top row down.
    std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width) * height);
    // The final 0 tells libtiff to carry on after a read error, so a damaged strip need not make
    // the result false. Samples arrive as 8 bits whatever the file holds, hence the 255 given to
    // sized.
    ok = TIFFReadRGBAImageOriented(tiff, width, height, rgba.data(), ORIENTATION_TOPLEFT, 0) == 1;
    for (std::size_t k = 0; ok && k < rgba.size(); ++k)
      image.grey[k] = static_cast<std::uint16_t>(TIFFGetR(rgba[k]));
  }
  TIFFClose(tiff);
  return ok;
}

} // namespace

// Bytes shorter than a signature compare unequal, so empty input reaches the final false.
bool decode_scan(const std::string& bytes, grey_image& image) {
  if (bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0)
    return decode_png(bytes, image);
  if (bytes.compare(0, 2, "\xFF\xD8") == 0)
    return decode_jpeg(bytes, image);
  // The explicit length keeps the zero byte, where a plain literal would end early.
  if (bytes.compare(0, 4, std::string("II*\0", 4)) == 0 ||
      bytes.compare(0, 4, std::string("MM\0*", 4)) == 0)
    return decode_tiff(bytes, image);
  return false;
}
