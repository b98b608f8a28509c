/*
 * Draws a symbol's bars in black on a white grey-scale image, paints the caption on top and
 * returns the PNG bytes. The bars arrive in dots but the caption in twips, so the caption is put
 * through the same grid before it is painted.
 */
#include "png_with_caption.h"

#include "caption_painter.h"
#include "layout.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>

QByteArray png_with_caption(const symbol_bitmap& b, const caption& line) {
  // A bitmap without area gives empty bytes.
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
    // The bitmap's grid, as bitmap_of lays the bars on it.
    const dot_grid grid(b.dpi, b.dpi, layout::quiet_zone);
    const int x0 = grid.x(0), y0 = grid.y(0);
    caption in_pixels = line;
    in_pixels.centre = grid.x(line.centre) - x0;
    in_pixels.baseline = grid.y(line.baseline) - y0;
    // For example, a size of 240 twips at 300 dpi becomes 50 dots.
    in_pixels.size = int(std::lround(line.size * b.dpi / double(layout::twips_per_inch)));
    // Width and height come from two converted edges, so rounding cannot shift the far edges off
    // the grid.
    in_pixels.box = {grid.x(line.box.left) - x0, grid.y(line.box.top) - y0,
                     grid.x(line.box.left + line.box.width) - grid.x(line.box.left),
                     grid.y(line.box.top + line.box.height) - grid.y(line.box.top)};
    paint_caption(painter, in_pixels, 1.0, 1.0);
  }
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  image.save(&out, "PNG");
  return bytes;
}
