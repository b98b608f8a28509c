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
    image_.fill(background().rgb());
  update();
}

void picturebox::line(int x1, int y1, int x2, int y2, code39::color c) {
  kept_.line(x1, y1, x2, y2, c);
  queueupdate();
}

void picturebox::lines(int x, int count, int y1, int y2, code39::color c) {
  kept_.lines(x, count, y1, y2, c);
  queueupdate();
}

// One repaint for a whole symbol, not one per line.
void picturebox::queueupdate() {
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
    image_.fill(background().rgb());
    kept_.repaintall();
  }
  const double kx = logicalDpiX() * dpr / layout::twipsperinch;
  const double ky = logicalDpiY() * dpr / layout::twipsperinch;
  const int w = image_.width(), h = image_.height();
  // Fills in drawing order, clipped to the image.
  fills_.clear();
  kept_.paintpending(kx, ky, [&](int c0, int c1, int r0, int r1, code39::color c) {
    c0 = std::max(c0, 0);
    c1 = std::min(c1, w - 1);
    r0 = std::max(r0, 0);
    r1 = std::min(r1, h - 1);
    if (c0 <= c1 && r0 <= r1)
      fills_.push_back({c0, c1, r0, r1, 0xFF000000u | c});
  });

  // One detach for the whole flush, not one per row.
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  // Fills over the same rows are settled in one row first (the last fill in
  // a column wins), then that row is copied down: a symbol's many narrow
  // bands cost one pass over the rows.
  for (std::size_t i = 0; i < fills_.size();) {
    std::size_t j = i;
    int left = fills_[i].c0, right = fills_[i].c1;
    while (j < fills_.size() && fills_[j].r0 == fills_[i].r0 && fills_[j].r1 == fills_[i].r1) {
      left = std::min(left, fills_[j].c0);
      right = std::max(right, fills_[j].c1);
      ++j;
    }
    const int r0 = fills_[i].r0, r1 = fills_[i].r1;
    QRgb* first = reinterpret_cast<QRgb*>(bits + r0 * stride);
    for (std::size_t f = i; f < j; ++f)
      std::fill(first + fills_[f].c0, first + fills_[f].c1 + 1, fills_[f].rgb);
    // Columns of the span that no fill touched keep their own rows.
    covered_.assign(static_cast<std::size_t>(right - left + 1), false);
    for (std::size_t f = i; f < j; ++f)
      std::fill(covered_.begin() + (fills_[f].c0 - left),
                covered_.begin() + (fills_[f].c1 - left + 1), true);
    const bool whole = std::find(covered_.begin(), covered_.end(), false) == covered_.end();
    for (int r = r0 + 1; r <= r1; ++r) {
      QRgb* row = reinterpret_cast<QRgb*>(bits + r * stride);
      if (whole) {
        std::copy(first + left, first + right + 1, row + left);
      } else {
        for (std::size_t f = i; f < j; ++f)
          std::fill(row + fills_[f].c0, row + fills_[f].c1 + 1, fills_[f].rgb);
      }
    }
    i = j;
  }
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
