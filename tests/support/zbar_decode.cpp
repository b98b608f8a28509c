/*
 * Packs the grey rows, wraps them as a zbar image, scans it for Code 39 alone and copies each
 * symbol's data out before the image is destroyed.
 */
#include "support/zbar_decode.h"

#include <zbar.h>

std::vector<std::string> zbar_decode(const unsigned char* grey, int width, int height, int stride) {
  using namespace zbar;
  // Rows lose their padding here: with width 10 and stride 12, row 2 is read from 24 and lands at
  // 20.
  std::vector<unsigned char> packed(std::size_t(width) * height);
  for (int y = 0; y < height; ++y)
    std::copy(grey + std::size_t(y) * stride, grey + std::size_t(y) * stride + width,
              packed.begin() + std::size_t(y) * width);

  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  // Everything goes off first, then Code 39 on; the other order would switch it off again.
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner, ZBAR_CODE39, ZBAR_CFG_ENABLE, 1);
  zbar_image_t* image = zbar_image_create();
  zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image, width, height);
  // With no cleanup handler the pixels stay owned by packed, which must outlive the scan.
  zbar_image_set_data(image, packed.data(), packed.size(), nullptr);
  zbar_scan_image(scanner, image);
  std::vector<std::string> found;
  for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
    found.emplace_back(zbar_symbol_get_data(s));
  zbar_image_destroy(image);
  zbar_image_scanner_destroy(scanner);
  return found;
}
