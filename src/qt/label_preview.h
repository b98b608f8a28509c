#pragma once

#include "model/label_pages.h"
#include "model/label_template.h"

#include <QWidget>
#include <optional>

class QPainter;

// The preview of a page of labels: the sheet's paper with each label's
// outline, the labels already used on a part-used sheet shaded, and the
// symbols painted from the same shapes the PDF holds. A click on a label
// asks for it as the start position.
class label_preview : public QWidget {
  Q_OBJECT

public:
  explicit label_preview(QWidget* parent = nullptr);

  // The sheet, the page shown (none: the empty sheet) and how many labels
  // are already used on it (those before the start position, on the first
  // page).
  void show_page(const label_template& sheet, std::optional<label_page> page, int used);

  // Paints the page into target, in a painter's device pixels: the widget
  // itself, or a picture at any resolution.
  void render_page(QPainter& painter, const QRectF& target) const;

  const std::optional<label_page>& page() const { return page_; }

signals:
  // The label under a click, from 1, across the first row, then the next.
  void label_clicked(int position);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  std::optional<label_template> sheet_;
  std::optional<label_page> page_;
  int used_ = 0;
};
