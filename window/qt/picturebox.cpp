#include "picturebox.h"

#include "layout.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

picturebox::picturebox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

QColor picturebox::background() const { return palette().color(QPalette::Base); }

int picturebox::scalewidth() const { return layout::picture1.width; }

void picturebox::clear() {
  kept_.clear();
  if (!image_.isNull())
    image_.fill(background());
  update();
}

void picturebox::line(int x1, int y1, int x2, int y2, code39::color c) {
  kept_.line(x1, y1, x2, y2, c);
  // One repaint for a whole symbol, not one per line.
  if (!updatequeued_) {
    updatequeued_ = true;
    update();
  }
}

void picturebox::flush() {
  const qreal dpr = devicePixelRatioF();
  const QSize device = (QSizeF(size()) * dpr).toSize();
  if (image_.size() != device || image_.devicePixelRatio() != dpr) {
    image_ = QImage(device, QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
    image_.fill(background());
    kept_.repaintall();
  }
  const double kx = logicalDpiX() * dpr / layout::twipsperinch;
  const double ky = logicalDpiY() * dpr / layout::twipsperinch;
  const int w = image_.width(), h = image_.height();
  kept_.paintpending(kx, ky, [&](int c0, int c1, int r0, int r1, code39::color c) {
    c0 = std::max(c0, 0);
    c1 = std::min(c1, w - 1);
    r0 = std::max(r0, 0);
    r1 = std::min(r1, h - 1);
    if (c0 > c1 || r0 > r1)
      return;
    const QRgb rgb = 0xFF000000u | c;
    for (int r = r0; r <= r1; ++r) {
      QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(r));
      std::fill(row + c0, row + c1 + 1, rgb);
    }
  });
}

const QImage& picturebox::keptimage() {
  flush();
  return image_;
}

void picturebox::paintEvent(QPaintEvent*) {
  updatequeued_ = false;
  flush();
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image_);
}

// A click on the picture does nothing, and must not reach the window
// behind it either, which would start moving it.
void picturebox::mousePressEvent(QMouseEvent* event) { event->accept(); }
void picturebox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void picturebox::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
