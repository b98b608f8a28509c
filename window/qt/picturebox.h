#pragma once

#include "keptdrawing.h"
#include "surface.h"

#include <QImage>
#include <QWidget>
#include <vector>

// The picture area: a drawing surface in twips that keeps what is drawn on
// it. The screen copy is kept in device pixels, painted from the kept
// drawing, so it is sharp on high-DPI screens and survives being hidden.
class picturebox : public QWidget, public code39::surface {
  Q_OBJECT

public:
  explicit picturebox(QWidget* parent = nullptr);

  void clear() override;
  void line(int x1, int y1, int x2, int y2, code39::color c) override;
  void lines(int x, int count, int y1, int y2, code39::color c) override;
  int scalewidth() const override;

  const keptdrawing& kept() const { return kept_; }
  QColor background() const;

  // The screen copy as it stands now, in device pixels.
  const QImage& keptimage();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void flush();
  void queueupdate();

  struct fill {
    int c0, c1, r0, r1;
    QRgb rgb;
  };

  keptdrawing kept_;
  QImage image_;
  std::vector<fill> fills_;
  std::vector<bool> covered_;
  bool updatequeued_ = false;
};
