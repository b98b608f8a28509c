#include "qt/png_with_caption.h"

#include "qt/caption_painter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

QByteArray png_with_caption(const symbol_bitmap& b) {
  if (b.width <= 0 || b.height <= 0)
    return {};
  QImage image(b.width, b.height, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  image.setDotsPerMeterX(b.dots_per_metre());
  image.setDotsPerMeterY(b.dots_per_metre());
  {
    QPainter painter(&image);
    for (const dot_rect& d : b.bars)
      painter.fillRect(QRect(d.left, d.top, d.right - d.left, d.bottom - d.top), Qt::black);
    if (b.line)
      paint_caption(painter, *b.line, 1.0, 1.0);
  }
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  image.save(&out, "PNG");
  return bytes;
}
