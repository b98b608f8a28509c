#pragma once

#include "app/verify_view.h"

#include <QWidget>

// The worst scan line's reflectance profile, painted from its plot: the
// profile, Rmax, Rmin and the threshold as lines, failing elements in red.
class profile_picture : public QWidget {
public:
  explicit profile_picture(profile_plot plot, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {560, 260}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  profile_plot plot_;
};
