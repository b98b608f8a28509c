#pragma once

#include "code39/surface.h"
#include "model/caption.h"
#include "model/dot_rect.h"
#include "model/layout.h"
#include "model/symbol_run.h"
#include "model/twips_rect.h"

#include <optional>
#include <vector>

// What has been drawn on a surface, kept in twips as a list of bands in
// drawing order (a band: the one-twip lines at left, left + 1, ...,
// left + width - 1, each from top to top + height), so that every output (the screen at any DPI,
// paper, files) paints the same list. Neighbouring lines of one colour and height merge.
class kept_drawing : public code39::surface {
public:
  explicit kept_drawing(int scale_width = layout::picture1.width) : scale_width_(scale_width) {}

  void clear() override;
  // A line of any other slope is kept as the one-twip squares it steps
  // through, so that it too is a list of bands.
  void line(int x1, int y1, int x2, int y2, code39::color c) override;
  void lines(int x, int count, int y1, int y2, code39::color c) override;
  int scale_width() const override { return scale_width_; }

  // The line of text under the bars, kept until the next clear().
  void set_caption(const caption& line) {
    caption_ = line;
    changed();
  }

  // The drawn symbol's elements, kept until the next clear(): the geometry
  // a printer lays the bars out by. The screen paints the bands.
  void set_run(const symbol_run& run) { run_ = run; }

  const std::vector<twips_rect>& bands() const { return bands_; }
  const std::optional<caption>& under_bars() const { return caption_; }
  const std::optional<symbol_run>& run() const { return run_; }
  bool empty() const { return bands_.empty() && !caption_; }

  // The twips the bands cover, right and bottom exclusive.
  std::optional<layout::box> bounds() const;

protected:
  // Called after every change, for a picture to queue its repaint.
  virtual void changed() {}

private:
  std::vector<twips_rect> bands_;
  std::optional<caption> caption_;
  std::optional<symbol_run> run_;
  int scale_width_;
};

// The device pixels a band covers on a screen with k pixels per twip: the
// pixels that contain its twips, from its top to its bottom twip. Painted in
// drawing order, the band drawn last in a column decides its colour.
dot_rect screen_rect(const twips_rect& b, double kx, double ky);
