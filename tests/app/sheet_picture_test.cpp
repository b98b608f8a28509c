#include "app/sheet_picture.h"

#include "model/builtin_templates.h"

#include <gtest/gtest.h>

// The preview's sheet in an area, as both programs paint it and take a
// click on it: as large as fits, centred, each label where the sheet has
// it, the label under a click by its position.
TEST(SheetPicture, LaidAsLargeAsFitsCentredAndHitByPosition) {
  const std::optional<label_template> l7160 = find_template("L7160");
  ASSERT_TRUE(l7160);
  const double w = page_width_twips(*l7160), h = page_height_twips(*l7160);
  const struct {
    const char* row;
    sheet_picture::rect area;
  } cases[] = {
      {"a tall area: the width fits, centred down", {6, 6, 400, 900}},
      {"a wide area: the height fits, centred across", {6, 6, 900, 400}},
      {"a printer's page at 300 dpi", {0, 0, 2480, 3508}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const sheet_picture picture(*l7160, c.area);
    const double s = picture.scale();
    EXPECT_DOUBLE_EQ(s, std::min(c.area.width / w, c.area.height / h));
    // Centred: as much room on either side.
    EXPECT_NEAR(picture.left() - c.area.left, c.area.left + c.area.width - (picture.left() + w * s),
                1e-9);
    EXPECT_NEAR(picture.top() - c.area.top, c.area.top + c.area.height - (picture.top() + h * s),
                1e-9);
    const std::vector<sheet_picture::rect> labels = picture.labels();
    ASSERT_EQ(labels.size(), 21u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const sheet_picture::rect& r = labels[i];
      EXPECT_EQ(picture.hit(r.left + r.width / 2, r.top + r.height / 2), int(i) + 1);
      // Its top left corner is its own, the edge past it the next one's.
      EXPECT_EQ(picture.hit(r.left + 1e-6, r.top + 1e-6), int(i) + 1);
    }
    // Across the first row, then the next.
    EXPECT_LT(labels[0].left, labels[1].left);
    EXPECT_DOUBLE_EQ(labels[0].top, labels[1].top);
    EXPECT_GT(labels[3].top, labels[0].top);
    // The paper's top margin and the area outside it: no label.
    EXPECT_EQ(
        picture.hit(labels[0].left + 1, picture.top() + 0.5 * (labels[0].top - picture.top())), 0);
    EXPECT_EQ(picture.hit(c.area.left - 10, c.area.top - 10), 0);
  }
  // An area with no room: nothing painted, nothing hit.
  const sheet_picture none(*l7160, {0, 0, -4, 100});
  EXPECT_EQ(none.scale(), 0);
  EXPECT_EQ(none.hit(0, 0), 0);
}
