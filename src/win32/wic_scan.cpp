/*
 * Decodes the first frame of an image held in memory into 8-bit grey values through WIC. The frame
 * is converted to 32-bit BGRA and copied row by row, keeping one byte of each pixel. On failure
 * the image may already be partly filled, so it counts only when the result is true.
 */
#include "win32/wic_scan.h"

#include "win32/com_pointer.h"

#include <vector>
#include <wincodec.h>

namespace {

// An A3 page at 1200 dpi and a little more, in a 32-bit process.
constexpr std::size_t most_pixels = 100u * 1000u * 1000u;

bool decode(const std::string& bytes, grey_image& image) {
  com<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out()))))
    return false;
  com<IWICStream> stream;
  // The stream reads the caller's bytes in place, so they must outlive it.
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                          static_cast<DWORD>(bytes.size()))))
    return false;
  com<IWICBitmapDecoder> decoder;
  com<IWICBitmapFrameDecode> frame;
  if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.out())) ||
      FAILED(decoder->GetFrame(0, frame.out())))
    return false;
  UINT width = 0, height = 0;
  // Dividing avoids an overflow: 65536 by 65536 would wrap to 0 in 32 bits, but 65536 > 100000000
  // / 65536 = 1525 refuses it. The zero tests must come first.
  if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
      width > most_pixels / height)
    return false;
  // 32-bit BGRA: the one format every decoder converts to.
  com<IWICBitmapSource> bgr;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), bgr.out())))
    return false;
  const UINT stride = width * 4;
  std::vector<BYTE> row(stride);
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.max = 255;
  image.grey.assign(static_cast<std::size_t>(width) * height, 0);
  for (UINT y = 0; y < height; ++y) {
    const WICRect line{0, static_cast<INT>(y), static_cast<INT>(width), 1};
    if (FAILED(bgr->CopyPixels(&line, stride, stride, row.data())))
      return false;
    // The bytes run blue, green, red, alpha, so red is at offset 2: pixel 3 reads byte 14.
    for (UINT x = 0; x < width; ++x)
      image.grey[static_cast<std::size_t>(y) * width + x] = row[4 * x + 2];
  }
  return true;
}

} // namespace

bool decode_scan(const std::string& bytes, grey_image& image) {
  com_scope com_for_this_thread;
  return decode(bytes, image);
}
