#include "win32/symbol_clipboard.h"

#include "formats/symbol_bitmap.h"
#include "win32/dib_global.h"
#include "win32/symbol_emf.h"
#include "win32/symbol_picture.h"
#include "win32/wic_png.h"

#include <cstring>

namespace {

HGLOBAL global_copy(const std::vector<unsigned char>& bytes) {
  if (bytes.empty())
    return nullptr;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory)
    return nullptr;
  void* p = GlobalLock(memory);
  if (!p) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return memory;
}

void release(HENHMETAFILE emf, HGLOBAL dib, HGLOBAL png) {
  if (emf)
    DeleteEnhMetaFile(emf);
  if (dib)
    GlobalFree(dib);
  if (png)
    GlobalFree(png);
}

} // namespace

copy_result copy_symbol(HWND owner, const symbol_drawing& symbol) {
  // Everything is made before the clipboard is opened: it is shared with
  // every program and stays locked only for the hand-over.
  HENHMETAFILE emf = symbol_emf(symbol);
  const raster picture = symbol_picture(symbol, bounds::default_dpi);
  HGLOBAL dib = dib_global(picture, bounds::default_dpi);
  HGLOBAL png = global_copy(png_bytes(picture, bounds::default_dpi));
  const UINT png_format = RegisterClipboardFormatW(L"PNG");
  if (!emf || !dib || !png || !png_format) {
    release(emf, dib, png);
    return copy_result::failed;
  }

  bool opened = false;
  for (int attempt = 0; attempt < 10 && !(opened = OpenClipboard(owner)); ++attempt)
    Sleep(20); // another program holds it for a moment
  if (!opened || !EmptyClipboard()) {
    if (opened)
      CloseClipboard();
    release(emf, dib, png);
    return copy_result::busy;
  }
  // Once taken, each belongs to the clipboard. All three or none: a paste
  // should never find half of a copy.
  bool all = true;
  if (SetClipboardData(CF_ENHMETAFILE, emf))
    emf = nullptr;
  else
    all = false;
  if (all && SetClipboardData(CF_DIB, dib))
    dib = nullptr;
  else
    all = false;
  if (all && SetClipboardData(png_format, png))
    png = nullptr;
  else
    all = false;
  if (!all)
    EmptyClipboard();
  CloseClipboard();
  release(emf, dib, png);
  return all ? copy_result::copied : copy_result::failed;
}
