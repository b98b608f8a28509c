#pragma once

#include "formats/file_format.h"
#include "model/symbol_drawing.h"

#include <QByteArray>

// The symbol's bytes in every format the window writes, the PNG's line
// under the bars drawn with the window's fonts.
namespace symbol_images {

QByteArray png_of(const symbol_drawing& symbol, int dpi);

// The bytes of a symbol in the format the name asks for (svg, pdf, png).
QByteArray bytes_of(file_format format, const symbol_drawing& symbol, int dpi);

} // namespace symbol_images
