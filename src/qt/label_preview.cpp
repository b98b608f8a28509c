/*
 * Paints a sheet of labels scaled into a rectangle and turns a click back into a label's position.
 * show_page stores the sheet, the page and the used count and queues a repaint; paintEvent and
 * mousePressEvent then work from that state. Both place the sheet through picture_in with the same
 * rectangle, so a click finds the label drawn there. Until show_page has supplied a sheet, only
 * the background is painted and clicks are ignored.
 */
#include "qt/label_preview.h"

#include "app/sheet_picture.h"

#include "qt/caption_painter.h"

#include "messages/texts.h"
#include "model/label_placement.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Light enough to stay paper to a scanner or a threshold: only the bars
// and their line are dark.
const QColor outline(0xB4, 0xB4, 0xB4);
const QColor used(0xE6, 0xE6, 0xE6);
const QColor blank_mark(0xF0, 0x9A, 0x9A);

} // namespace

label_preview::label_preview(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QString::fromUtf16(texts::labels_preview_name));
  setMinimumSize(420, 420);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::PointingHandCursor);
}

void label_preview::show_page(const label_template& sheet, std::optional<label_page> page,
                              int used) {
  sheet_ = sheet;
  page_ = std::move(page);
  used_ = used;
  update();
}

namespace {

sheet_picture picture_in(const label_template& sheet, const QRectF& target) {
  return sheet_picture(sheet, {target.left(), target.top(), target.width(), target.height()});
}

} // namespace

void label_preview::render_page(QPainter& painter, const QRectF& target) const {
  if (!sheet_)
    return;
  const sheet_picture picture = picture_in(*sheet_, target);
  // Sizes in the model are twips; s turns them into the painter's pixels, so at s = 0.05 a label
  // 2880 twips wide covers 144.
  const double s = picture.scale();
  painter.save();
  painter.translate(picture.left(), picture.top());
  painter.fillRect(QRectF(0, 0, page_width_twips(*sheet_) * s, page_height_twips(*sheet_) * s),
                   Qt::white);
  const std::vector<layout::box> boxes = label_boxes(*sheet_);
  const auto rect = [s](double l, double t, double w, double h) {
    return QRectF(l * s, t * s, w * s, h * s);
  };
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const layout::box& b = boxes[i];
    // Boxes count from 0: with used_ = 3, boxes 0 to 2 are shaded. The fill comes before the
    // outline, or it would cover part of it.
    if (int(i) < used_)
      painter.fillRect(rect(b.left, b.top, b.width, b.height), used);
    // A pen of width 0 is cosmetic: one pixel wide whatever the scale.
    painter.setPen(QPen(outline, 0));
    painter.drawRect(rect(b.left, b.top, b.width, b.height));
  }
  if (page_) {
    for (const filled_label& l : page_->labels)
      if (l.blank()) {
        painter.setPen(QPen(blank_mark, 0));
        const QRectF r = rect(l.box.left, l.box.top, l.box.width, l.box.height);
        painter.drawLine(r.topLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomLeft());
      }
    // Bars and captions go on last, over the shading and the outlines.
    const exact_shapes shapes = page_exact(*page_);
    for (const exact_rect& r : shapes.bars)
      painter.fillRect(rect(r.left, r.top, r.width, r.height), Qt::black);
    for (const caption& line : shapes.lines)
      paint_caption(painter, line, s, s);
  }
  painter.restore();
}

void label_preview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Mid));
  render_page(painter, QRectF(rect()).adjusted(6, 6, -6, -6));
}

void label_preview::mousePressEvent(QMouseEvent* event) {
  if (!sheet_ || event->button() != Qt::LeftButton)
    return;
  const QPointF at = event->position();
  // Positions count from 1, so 0 emits nothing. The inset of 6 must stay equal to paintEvent's, or
  // clicks near an edge would pick the wrong label.
  if (const int position =
          picture_in(*sheet_, QRectF(rect()).adjusted(6, 6, -6, -6)).hit(at.x(), at.y()))
    emit label_clicked(position);
}
