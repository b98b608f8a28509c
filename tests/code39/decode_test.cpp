// A real decoder reads what we draw: the proof that the table is right.
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "support/recording_surface.h"

#include "support/grey_image.h"
#include <gtest/gtest.h>
#include <limits>

#include <algorithm>

namespace {

// One pixel per twip, with ten narrow widths of white on every side.
std::vector<std::string> decode(const recording_surface& drawn) {
  constexpr int margin = 200;
  int right = 0;
  for (const auto& l : drawn.lines())
    right = std::max(right, l.x1);
  const int w = right + 1 + margin, h = 550 + margin;
  grey_image image(w, h);
  for (const auto& l : drawn.lines())
    image.fill(l.x1, l.y1, l.x1 + 1, l.y2, l.c);
  return image.decode();
}

} // namespace

TEST(Decoder, ReadsBackTheUpperCasedText) {
  code39::loadpatterns();
  std::vector<std::u16string> texts = {
      // Together these use all 43 data characters.
      u"0123456789", u"ABCDEFGHIJKLM", u"nopqrstuvwxyz", u"A-B.C D$E/F+G%H", u"Codice a barre",
  };
  // Every character alone; a space alone would be trimmed by the reader, so
  // it is framed.
  for (char16_t c : std::u16string(u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%"))
    texts.push_back(std::u16string(1, c));
  texts.push_back(u"A B");
  for (const auto& text : texts) {
    SCOPED_TRACE(ascii_of(text));
    recording_surface picture(std::numeric_limits<int>::max());
    ASSERT_TRUE(code39::drawsymbol(picture, text, plain_upper).drawn());
    EXPECT_EQ(decode(picture), std::vector<std::string>{ascii_of(plain_upper(text))});
  }
}

TEST(Decoder, EmptyTextIsASymbolWithNoData) {
  code39::loadpatterns();
  recording_surface picture(std::numeric_limits<int>::max());
  ASSERT_TRUE(code39::drawsymbol(picture, u"", plain_upper).drawn());
  // zbar does not report a symbol with no data.
  const auto found = decode(picture);
  EXPECT_TRUE(found.empty() || found == std::vector<std::string>{""});
}
