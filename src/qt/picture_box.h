#pragma once

#include "model/kept_drawing.h"

#include <QImage>
#include <QWidget>

// The picture area: a drawing surface in twips that keeps what is drawn on
// it. The screen copy is kept in device pixels, painted from the kept
// drawing, so it is sharp on high-DPI screens and survives being hidden.
class picture_box : public QWidget, public kept_drawing {
  Q_OBJECT

public:
  explicit picture_box(QWidget* parent = nullptr);

  const kept_drawing& kept() const { return *this; }
  QColor background() const;

  // Paints the kept drawing into the screen copy where it changed, and
  // returns that copy, in device pixels.
  const QImage& paint_kept_image();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void changed() override;

  QImage image_;
  bool stale_ = true;
};
