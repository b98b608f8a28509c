// The scan readers as a plugin of their own: libpng, libtiff and libjpeg
// (and what libtiff brings: webp, zstd, lzma, Lerc, the C++ runtime) are
// mapped only when a scan is graded, not at every start of quendle.
#include "posix/scan_plugin.h"
#include "posix/scan_decoding.h"

extern "C" __attribute__((visibility("default"))) bool quendle_decode_scan(const std::string& bytes,
                                                                           grey_image& image) {
  return decode_scan(bytes, image);
}
