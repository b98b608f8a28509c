/*
 * Turns the two-level raster into an 8-bit grey image, paints the caption over it and has Qt
 * encode the result as PNG into memory.
 */
#include "qt/png_with_caption.h"

#include "formats/png.h"
#include "qt/caption_painter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

QByteArray png_with_caption(const raster& bars, int dpi, const caption& line) {
  if (bars.empty())
    return {};
  QImage image(bars.width(), bars.height(), QImage::Format_Grayscale8);
  for (int y = 0; y < bars.height(); ++y) {
    uchar* grey = image.scanLine(y);
    for (int x = 0; x < bars.width(); ++x)
      grey[x] = bars.white(x, y) ? 255 : 0;
  }
  image.setDotsPerMeterX(dots_per_metre(dpi));
  image.setDotsPerMeterY(dots_per_metre(dpi));
  {
    // The inner block ends the painter, and so its drawing, before the image is saved.
    QPainter painter(&image);
    paint_caption(painter, line, 1.0, 1.0);
  }
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  image.save(&out, "PNG");
  return bytes;
}
