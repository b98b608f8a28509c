/*
 * Paints a reflectance profile at whatever size the widget has. Each repaint works only from the
 * plot kept at construction and goes from back to front: white ground, faulty bands, frame, the
 * three labelled levels, then the profile, so that the bands never hide a line. The caption goes
 * in a strip below the frame and is also the accessible name.
 */
#include "qt/profile_picture.h"

#include <QPainter>
#include <QPainterPath>

profile_picture::profile_picture(profile_plot plot, QWidget* parent)
    : QWidget(parent), plot_(std::move(plot)) {
  setObjectName("profile_picture");
  setMinimumSize(360, 200);
  setAccessibleName(QString::fromStdU16String(plot_.caption));
}

void profile_picture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const int margin = fontMetrics().height() / 2;
  // One text line of height is left free under the box for the caption.
  const QRectF box(margin, margin, width() - 2 * margin,
                   height() - 2 * margin - fontMetrics().height());
  const auto at = [&](double sample, double r) {
    return QPointF(box.left() + plot_.x_of(sample, box.width()),
                   box.top() + plot_.y_of(r, box.height()));
  };
  for (const auto& [from, to] : plot_.faulty) {
    const QPointF a = at(from, 100), b = at(to, 0);
    p.fillRect(QRectF(a, b), QColor(255, 200, 200));
  }
  p.setPen(QPen(Qt::lightGray, 1));
  p.drawRect(box);
  const auto line = [&](double r, const QColor& colour, const std::u16string& label) {
    p.setPen(QPen(colour, 1, Qt::DashLine));
    const QPointF left = at(0, r);
    p.drawLine(left, QPointF(box.right(), left.y()));
    // Above its line, or below it where the line runs along the top.
    const double above = left.y() - 3;
    // With a box top of 8 and an ascent of 12, a line at y 40 has its label at 37; one at y 15
    // would have text starting at 0, above the box, so its baseline moves to 29.
    const double baseline =
        above - fontMetrics().ascent() < box.top() ? left.y() + fontMetrics().ascent() + 2 : above;
    p.drawText(QPointF(box.left() + 4, baseline), QString::fromStdU16String(label));
  };
  line(plot_.rmax, QColor(0, 110, 0), plot_.rmax_label);
  line(plot_.rmin, QColor(0, 0, 170), plot_.rmin_label);
  line(plot_.threshold, QColor(170, 90, 0), plot_.threshold_label);
  QPainterPath path;
  for (std::size_t k = 0; k < plot_.samples.size(); ++k) {
    const QPointF point = at(static_cast<double>(k), plot_.samples[k]);
    if (k == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  p.drawPath(path);
  p.setPen(Qt::black);
  p.drawText(QRectF(margin, box.bottom() + 2, box.width(), fontMetrics().height()),
             Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdU16String(plot_.caption));
}
