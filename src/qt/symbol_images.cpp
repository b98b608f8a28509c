/*
 * Chooses the encoder for a symbol by format: SVG and PDF go to symbol_files, while PNG is
 * rasterised here at the given dpi.
 */
#include "qt/symbol_images.h"

#include "formats/png.h"
#include "formats/raster.h"
#include "formats/symbol_bitmap.h"
#include "qt/png_with_caption.h"
#include "qt/symbol_files.h"

namespace symbol_images {

QByteArray png_of(const symbol_drawing& symbol, int dpi) {
  const symbol_bitmap b = bitmap_of(symbol, dpi);
  // b.line is optional and read only when present; without it the plain encoder is enough and no
  // caption is drawn.
  if (b.line)
    return png_with_caption(raster_of(b), dpi, *b.line);
  const std::string png = png_file(raster_of(b), dpi);
  return QByteArray(png.data(), qsizetype(png.size()));
}

QByteArray bytes_of(file_format format, const symbol_drawing& symbol, int dpi) {
  switch (format) {
  case file_format::svg:
    return symbol_files::svg_of(symbol);
  case file_format::pdf:
    return symbol_files::pdf_of(symbol);
  case file_format::png:
    return png_of(symbol, dpi);
  // Any other format, such as emf or unknown, gives an empty array rather than an error.
  default:
    return {};
  }
}

} // namespace symbol_images
