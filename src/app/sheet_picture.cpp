/*
 * Fits a sheet measured in twips into an area of pixels. The constructor fixes one scale and one
 * corner, place turns twips into pixels with them, and hit does the reverse, so clicks match what
 * was painted.
 */
#include "app/sheet_picture.h"

#include <algorithm>

sheet_picture::sheet_picture(const label_template& sheet, const rect& area)
    : boxes_(label_boxes(sheet)) {
  const double w = page_width_twips(sheet), h = page_height_twips(sheet);
  // The smaller ratio fits both ways: a 200 by 300 sheet in a 400 by 300 area gets scale 1 and a
  // left margin of 100. A negative area gives 0.
  scale_ = std::max(0.0, std::min(area.width / w, area.height / h));
  left_ = area.left + (area.width - w * scale_) / 2;
  top_ = area.top + (area.height - h * scale_) / 2;
}

sheet_picture::rect sheet_picture::place(double left, double top, double width,
                                         double height) const {
  return {left_ + left * scale_, top_ + top * scale_, width * scale_, height * scale_};
}

std::vector<sheet_picture::rect> sheet_picture::labels() const {
  std::vector<rect> out;
  out.reserve(boxes_.size());
  for (const layout::box& b : boxes_)
    out.push_back(place(b.left, b.top, b.width, b.height));
  return out;
}

int sheet_picture::hit(double x, double y) const {
  // Also keeps the division below from dividing by zero.
  if (scale_ <= 0)
    return 0;
  const double tx = (x - left_) / scale_, ty = (y - top_) / scale_;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const layout::box& b = boxes_[i];
    if (tx >= b.left && tx < b.left + b.width && ty >= b.top && ty < b.top + b.height)
      return int(i) + 1;
  }
  return 0;
}
