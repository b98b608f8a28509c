/*
 * Encodes a symbol drawing as PNG, SVG or PDF bytes in memory, and separately writes bytes to
 * disk. bytes_of picks the encoder, and the PNG one rasterises through image_of first. write
 * replaces the target only once all the bytes are out; when that fails, problem_of inspects the
 * folder and the disk to choose the reason given in the message.
 */
#include "symbol_files.h"

#include "messages.h"
#include "symbol_bitmap.h"
#include "symbol_pdf.h"
#include "symbol_svg.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QStorageInfo>
#include <algorithm>
#include <cstring>

namespace symbol_files {

QImage image_of(const symbol_drawing& symbol, int dpi) {
  const symbol_bitmap b = bitmap_of(symbol, dpi);
  if (b.width <= 0 || b.height <= 0)
    return {};
  QImage image(b.width, b.height, QImage::Format_Mono);
  // Index 0 is white and 1 is black, so fill(0) blanks the image and a set bit is a bar.
  image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  image.setDotsPerMeterX(b.dots_per_metre());
  image.setDotsPerMeterY(b.dots_per_metre());
  image.fill(0);
  // Every bar spans the same rows: one row of bars, copied into them.
  QImage row(b.width, 1, QImage::Format_Mono);
  row.fill(0);
  uchar* bits = row.scanLine(0);
  // Starts as an empty span: without bars, top stays below bottom's row and the copy loop does not
  // run.
  int top = b.height, bottom = 0;
  for (const dot_rect& d : b.bars) {
    // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
    for (int x = std::max(d.left, 0); x < std::min(d.right, b.width); ++x)
      bits[x >> 3] |= uchar(0x80 >> (x & 7));
    top = std::min(top, d.top);
    bottom = std::max(bottom, d.bottom);
  }
  for (int y = std::max(top, 0); y < std::min(bottom, b.height); ++y)
    std::memcpy(image.scanLine(y), bits, size_t(row.bytesPerLine()));
  return image;
}

QByteArray png_of(const symbol_drawing& symbol, int dpi) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // The null image of an empty symbol cannot be written, so it ends here as empty bytes.
  if (!writer.write(image_of(symbol, dpi)))
    return {};
  return out;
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

QByteArray bytes_of(batch::file_format format, const symbol_drawing& symbol, int dpi) {
  switch (format) {
  case batch::file_format::svg:
    return svg_of(symbol);
  case batch::file_format::pdf:
    return pdf_of(symbol);
  case batch::file_format::png:
    return png_of(symbol, dpi);
  default:
    return {};
  }
}

namespace {

// Worked out after the failure, from the folder inwards; the first condition that holds is the one
// reported.
batch::write_problem problem_of(const QString& path, qint64 size) {
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir())
    return batch::write_problem::no_folder;
  if (!folder.isWritable() || (file.exists() && !file.isWritable()))
    return batch::write_problem::no_permission;
  const QStorageInfo storage(folder.absoluteFilePath());
  // 4096 bytes are asked for beyond the data: 10000 bytes need 14096 available.
  if (storage.isValid() && storage.bytesAvailable() < size + 4096)
    return batch::write_problem::disk_full;
  return batch::write_problem::other;
}

} // namespace

std::u16string write(const QString& path, const QByteArray& bytes) {
  const QFileInfo info(path);
  // QSaveFile renames its temporary file over the name: never over a
  // device, a folder or a pipe.
  if (info.exists() && !info.isFile())
    return messages::not_written(path.toStdU16String(), batch::write_problem::not_a_file);
  QSaveFile file(path);
  // The order matters: commit, which does the rename, is reached only after a complete write.
  const bool written =
      file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (written)
    return {};
  file.cancelWriting();
  return messages::not_written(path.toStdU16String(), problem_of(path, bytes.size()));
}

} // namespace symbol_files
