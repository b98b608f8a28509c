#include "qt/picture_box.h"

#include "messages/picture_description.h"
#include "messages/texts.h"
#include "model/layout.h"
#include "model/quiet_zone.h"
#include "qt/caption_painter.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Screen readers announce the picture as an image, not as a bare panel.
QAccessibleInterface* picture_accessible(const QString& key, QObject* object) {
  if (key == QLatin1String("picture_box") && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  return nullptr;
}

} // namespace

picture_box::picture_box(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  static const bool installed = (QAccessible::installFactory(picture_accessible), true);
  (void)installed;
  setAccessibleName(QString::fromUtf16(texts::picture1_name));
  setAccessibleDescription(QString::fromStdU16String(blank_picture_description()));
}

QColor picture_box::background() const { return palette().color(QPalette::Base); }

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
    if (const auto q = screen_quiet_zone(*this)) {
      const dot_rect r = screen_rect(*q, kx, ky);
      painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QColor(q->c));
    }
    for (const twips_rect& b : bands()) {
      const dot_rect r = screen_rect(b, kx, ky);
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
