#include "qt/symbol_files.h"

#include "formats/symbol_bitmap.h"
#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "messages/messages.h"
#include "qt/atomic_file.h"
#include "qt/png_file.h"
#include "qt/png_with_caption.h"

#include <QFile>
#include <string_view>

namespace symbol_files {

QByteArray png_of(const symbol_drawing& symbol, int dpi) {
  if (symbol.under_bars)
    return png_with_caption(bitmap_of(symbol, dpi), *symbol.under_bars);
  return png_file(bitmap_of(symbol, dpi));
}

QByteArray svg_of(const symbol_drawing& symbol) {
  const std::string svg = symbol_svg(symbol);
  return QByteArray(svg.data(), qsizetype(svg.size()));
}

QByteArray pdf_of(const symbol_drawing& symbol) {
  symbol_pdf pdf;
  pdf.add_page(symbol);
  const std::string bytes = pdf.finish();
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QByteArray bytes_of(file_format format, const symbol_drawing& symbol, int dpi) {
  switch (format) {
  case file_format::svg:
    return svg_of(symbol);
  case file_format::pdf:
    return pdf_of(symbol);
  case file_format::png:
    return png_of(symbol, dpi);
  default:
    return {};
  }
}

std::u16string write(const QString& path, const QByteArray& bytes, flush when) {
  const QByteArray name = QFile::encodeName(path);
  const write_problem problem = atomic_file::write(
      name.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())),
      when == flush::each);
  if (problem == write_problem::none)
    return {};
  return messages::not_written(path.toStdU16String(), problem);
}

} // namespace symbol_files
