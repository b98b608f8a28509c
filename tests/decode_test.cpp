// A real decoder reads what we draw: the proof that the table is right.
#include "drawsymbol.h"
#include "patterns.h"
#include "recordingsurface.h"

#include "zbardecode.h"
#include <gtest/gtest.h>
#include <limits>

#include <algorithm>

namespace {

// One pixel per twip, with ten narrow widths of white on every side.
std::vector<std::string> decode(const recordingsurface& drawn) {
  constexpr int margin = 200;
  int right = 0;
  for (const auto& l : drawn.lines())
    right = std::max(right, l.x1);
  const int w = right + 1 + margin, h = 550 + margin;
  std::vector<unsigned char> pixels(std::size_t(w) * h, 0xFF);
  for (const auto& l : drawn.lines())
    for (int y = l.y1; y < l.y2; ++y)
      pixels[std::size_t(y) * w + l.x1] = l.c == code39::black ? 0x00 : 0xFF;

  return zbardecode(pixels.data(), w, h, w);
}

std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

} // namespace

TEST(Decoder, ReadsBackTheUpperCasedTextForAllCharacters) {
  code39::loadpatterns();
  // Together these use all 43 data characters.
  const std::u16string texts[] = {
      u"0123456789", u"ABCDEFGHIJKLM", u"nopqrstuvwxyz", u"A-B.C D$E/F+G%H", u"Codice a barre", u"",
      u"7",
  };
  for (const auto& text : texts) {
    recordingsurface picture(std::numeric_limits<int>::max());
    ASSERT_TRUE(code39::drawsymbol(picture, text, plainupper).drawn());
    const auto found = decode(picture);
    if (text.empty()) {
      // zbar does not report a symbol with no data.
      EXPECT_TRUE(found.empty() || found == std::vector<std::string>{""});
      continue;
    }
    EXPECT_EQ(found, std::vector<std::string>{narrow(plainupper(text))}) << narrow(text);
  }
}

TEST(Decoder, EveryCharacterAloneDecodesAsItself) {
  code39::loadpatterns();
  const std::u16string all = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  for (char16_t c : all) {
    // A space alone would be trimmed by the reader; frame it.
    const std::u16string text = c == u' ' ? u"A B" : std::u16string(1, c);
    recordingsurface picture(std::numeric_limits<int>::max());
    code39::drawsymbol(picture, text, plainupper);
    EXPECT_EQ(decode(picture), std::vector<std::string>{narrow(text)}) << char(c);
  }
}
