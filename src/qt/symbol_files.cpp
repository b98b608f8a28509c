/*
 * Turns a symbol into SVG or PDF bytes held in memory, and passes Qt file names on to named_files,
 * which does the writing.
 */
#include "qt/symbol_files.h"

#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"

#include <QFile>
#include <string_view>

namespace symbol_files {

QByteArray svg_of(const symbol_drawing& symbol) {
  const std::string svg = symbol_svg(symbol);
  return QByteArray(svg.data(), qsizetype(svg.size()));
}

QByteArray pdf_of(const symbol_drawing& symbol) {
  symbol_pdf pdf;
  pdf.add_page(symbol);
  // Taken after the page is added; the bytes are then copied into the QByteArray, which outlives
  // the local string.
  const std::string bytes = pdf.finish();
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

std::u16string write(const QString& path, const QByteArray& bytes, flush when) {
  return named_files::write(QFile::encodeName(path).toStdString(),
                            std::string_view(bytes.constData(), size_t(bytes.size())), when);
}

std::unique_ptr<file_sink> streamed(const QString& path, flush when) {
  return named_files::streamed(QFile::encodeName(path).toStdString(), when);
}

} // namespace symbol_files
