#include "picture_box.h"

#include "caption_painter.h"
#include "layout.h"

#include <QMouseEvent>
#include <QPainter>

picture_box::picture_box(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor picture_box::background() const { return palette().color(QPalette::Base); }

void picture_box::clear() {
  kept_drawing::clear();
  changed();
}

void picture_box::line(int x1, int y1, int x2, int y2, code39::color c) {
  kept_drawing::line(x1, y1, x2, y2, c);
  changed();
}

void picture_box::lines(int x, int count, int y1, int y2, code39::color c) {
  kept_drawing::lines(x, count, y1, y2, c);
  changed();
}

void picture_box::set_caption(const caption& line) {
  kept_drawing::set_caption(line);
  changed();
}

// One repaint for a whole symbol, not one per line: update() only queues.
void picture_box::changed() {
  stale_ = true;
  update();
}

const QImage& picture_box::paint_kept_image() {
  const qreal dpr = devicePixelRatioF();
  const QSize device = (QSizeF(size()) * dpr).toSize();
  if (image_.size() != device || image_.devicePixelRatio() != dpr) {
    image_ = QImage(device, QImage::Format_RGB32);
    stale_ = true;
  }
  if (!stale_)
    return image_;
  // Painted in device pixels; the ratio is set again for showing it.
  image_.setDevicePixelRatio(1);
  image_.fill(background().rgb());
  {
    QPainter painter(&image_);
    // Columns and rows from the floor mapping: QPainter's own sampling of a
    // scaled twip rectangle would not give the pixel that holds each twip.
    const double kx = logicalDpiX() * dpr / layout::twips_per_inch;
    const double ky = logicalDpiY() * dpr / layout::twips_per_inch;
    for (const band& b : bands()) {
      const pixel_rect r = screen_rect(b, kx, ky);
      painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QColor(b.c));
    }
    if (const auto& line = under_bars())
      paint_caption(painter, *line, kx, ky);
  }
  image_.setDevicePixelRatio(dpr);
  stale_ = false;
  return image_;
}

void picture_box::paintEvent(QPaintEvent*) {
  paint_kept_image();
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image_);
}

// A click on the picture does nothing, and must not reach the window
// behind it either, which would start moving it.
void picture_box::mousePressEvent(QMouseEvent* event) { event->accept(); }
void picture_box::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void picture_box::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
