#pragma once

#include "batch.h"
#include "symbol_drawing.h"

#include <QByteArray>
#include <QString>

class QImage;

// The symbol's files on Qt: the bytes of each format and an atomic write.
namespace symbol_files {

// The symbol in whole pixels at dpi, one bit a pixel, its resolution set
// for the PNG's pHYs chunk.
QImage image_of(const symbol_drawing& symbol, int dpi);
QByteArray png_of(const symbol_drawing& symbol, int dpi);
QByteArray svg_of(const symbol_drawing& symbol);
QByteArray pdf_of(const symbol_drawing& symbol);

// The bytes of a symbol in the format the name asks for (svg, pdf, png).
QByteArray bytes_of(batch::file_format format, const symbol_drawing& symbol, int dpi);

// Writes the bytes through a temporary file renamed over the name, so a
// failed write leaves nothing behind and an old file as it was. Returns an
// empty string, or why not (a command-line piece in Italian).
std::u16string write(const QString& path, const QByteArray& bytes);

} // namespace symbol_files
