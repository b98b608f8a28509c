/*
 * Hands read_pnm byte strings built in memory and checks the size, maximum and grey values it puts
 * in a grey_image, then that it returns false for input that is cut short or out of range.
 */
#include "grading/pnm_image.h"

#include <gtest/gtest.h>

#include <string>

// The greymaps and bitmaps a scanner's software saves, each as the grey
// values it carries.
TEST(PnmImage, ReadsEachKind) {
  using namespace std::string_literals;
  const struct {
    const char* row;
    // The raw rows need the s suffix, since a plain literal would end at its first zero byte.
    // Samples of two bytes come high byte first: 1 x 256 + 2 = 258.
    std::string bytes;
    int width, height, max;
    std::vector<std::uint16_t> grey;
  } cases[] = {
      {"plain greymap with a comment",
       "P2\n# scanner\n3 1\n255\n0 128 255\n",
       3,
       1,
       255,
       {0, 128, 255}},
      {"raw greymap", "P5 2 2 255\n\x00\x10\x20\xff"s, 2, 2, 255, {0, 16, 32, 255}},
      {"16-bit greymap", "P5 2 1 65535\n\x01\x02\xff\xff"s, 2, 1, 65535, {258, 65535}},
      // A bitmap's 1 is black: grey 0 of 1.
      {"plain bitmap", "P1\n4 1\n1 0 1 1\n", 4, 1, 1, {0, 1, 0, 0}},
      {"raw bitmap, a row padded to a byte", "P4\n3 2\n\xa0\x40"s, 3, 2, 1, {0, 1, 0, 1, 0, 1}},
      {"colour: its red", "P6 1 1 255\n\x10\x20\x30"s, 1, 1, 255, {16}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    grey_image image;
    ASSERT_TRUE(read_pnm(t.bytes, image));
    EXPECT_EQ(image.width, t.width);
    EXPECT_EQ(image.height, t.height);
    EXPECT_EQ(image.max, t.max);
    EXPECT_EQ(image.grey, t.grey);
    EXPECT_EQ(image.dpi, 0);
  }
}

TEST(PnmImage, RefusesWhatIsNotWhole) {
  using namespace std::string_literals;
  // Three bytes where 2 x 2 needs four, one number for two, 300 over a maximum of 255.
  for (const std::string& bytes :
       {"P5 2 2 255\n\x00\x10\x20"s, "P2 2 1 255\n1"s, "P2 2 1 255\n1 300"s, "P5 0 2 255\n"s,
        "P5 99999999 99999999 255\n"s, "PNG"s, ""s}) {
    grey_image image;
    EXPECT_FALSE(read_pnm(bytes, image)) << bytes;
  }
}
