/*
 * Encodes a bilevel raster as PNG through WIC into a stream held in memory, then copies the
 * stream's content out. png_bytes opens COM for the thread and owns the stream, while encode
 * writes one frame into it, with the rows as they stand or widened to grey. A failure at any step
 * gives an empty vector.
 */
#include "win32/wic_png.h"

#include "win32/com_pointer.h"

#include <algorithm>
#include <objbase.h>
#include <wincodec.h>

namespace {

// One byte a pixel, for an encoder that takes no bilevel pixels.
std::vector<unsigned char> grey_rows(const raster& picture) {
  std::vector<unsigned char> out(static_cast<std::size_t>(picture.width()) * picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      out[static_cast<std::size_t>(y) * picture.width() + x] = picture.white(x, y) ? 255 : 0;
  return out;
}

bool encode(IStream* stream, const raster& picture, int dpi) {
  com<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out()))))
    return false;
  com<IWICBitmapEncoder> encoder;
  if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
      FAILED(encoder->Initialize(stream, WICBitmapEncoderNoCache)))
    return false;
  com<IWICBitmapFrameEncode> frame;
  if (FAILED(encoder->CreateNewFrame(frame.out(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(static_cast<UINT>(picture.width()),
                            static_cast<UINT>(picture.height()))) ||
      FAILED(frame->SetResolution(dpi, dpi)))
    return false;
  // SetPixelFormat overwrites this with the format the encoder will really use, so it must be
  // compared after the call, not just the result checked.
  WICPixelFormatGUID format = GUID_WICPixelFormatBlackWhite;
  if (FAILED(frame->SetPixelFormat(&format)))
    return false;
  HRESULT written;
  if (IsEqualGUID(format, GUID_WICPixelFormatBlackWhite)) {
    // The stride is passed along, so the padded rows go in without a copy. WritePixels takes a
    // non-const pointer, hence the cast.
    written =
        frame->WritePixels(static_cast<UINT>(picture.height()), static_cast<UINT>(picture.stride()),
                           static_cast<UINT>(picture.size()), const_cast<BYTE*>(picture.data()));
  } else {
    format = GUID_WICPixelFormat8bppGray;
    if (FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat8bppGray))
      return false;
    std::vector<unsigned char> grey = grey_rows(picture);
    written =
        frame->WritePixels(static_cast<UINT>(picture.height()), static_cast<UINT>(picture.width()),
                           static_cast<UINT>(grey.size()), grey.data());
  }
  // The order is fixed: the rows, then the frame, then the encoder. The PNG is complete only after
  // the last commit.
  return SUCCEEDED(written) && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

} // namespace

std::vector<unsigned char> png_bytes(const raster& picture, int dpi) {
  if (picture.empty())
    return {};
  // Declared before the stream, so that it is destroyed after it: interfaces must be released
  // before COM closes.
  com_scope com_for_this_thread;
  com<IStream> stream;
  // TRUE ties the memory to the stream, which frees it on its last release; the handle fetched
  // below is therefore not freed here.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) ||
      !encode(stream.get(), picture, dpi))
    return {};
  STATSTG stat{};
  HGLOBAL memory = nullptr;
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) ||
      FAILED(GetHGlobalFromStream(stream.get(), &memory)))
    return {};
  // The size comes from Stat because the memory block itself can be larger than what was written.
  const auto size = static_cast<std::size_t>(stat.cbSize.QuadPart);
  std::vector<unsigned char> bytes(size);
  const void* p = GlobalLock(memory);
  if (!p)
    return {};
  std::copy_n(static_cast<const unsigned char*>(p), size, bytes.data());
  GlobalUnlock(memory);
  return bytes;
}
