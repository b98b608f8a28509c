/*
 * Paints one caption line, scaling its twip measures to device pixels and leaving the painter's
 * state as it found it.
 */
#include "qt/caption_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <cmath>

void paint_caption(QPainter& painter, const caption& line, double kx, double ky) {
  if (line.text.empty() || line.box.width <= 0 || line.box.height <= 0)
    return;
  painter.save();
  QFont font(QStringLiteral("sans-serif"));
  font.setStyleHint(QFont::SansSerif);
  // Qt refuses a pixel size of zero, so a size that rounds to 0 becomes 1.
  font.setPixelSize(std::max(1, int(std::lround(line.size * ky))));
  painter.setFont(font);
  painter.setPen(QColor(line.c));
  painter.setClipRect(
      QRectF(line.box.left * kx, line.box.top * ky, line.box.width * kx, line.box.height * ky));
  const QString text = QString::fromStdU16String(line.text);
  // Half the width goes left of the centre: centre 100, advance 40, start 80.
  const double advance = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
  painter.drawText(QPointF(line.centre * kx - advance / 2, line.baseline * ky), text);
  painter.restore();
}
