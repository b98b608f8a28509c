// The options as a scanner sees them: zbar reads the check character as
// part of the data, and nothing else changes without it.
#include "code39/patterns.h"
#include "model/symbol_drawing.h"
#include "support/grey_image.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

namespace {

// The whole symbol at one pixel a twip.
std::vector<std::string> decode(const symbol_drawing& symbol) {
  grey_image image(symbol.width, symbol.height);
  for (const twips_rect& b : symbol.bands)
    image.fill(b.left, b.top, b.left + b.width, b.top + b.height, b.c);
  return image.decode();
}

} // namespace

TEST(OptionsDecode, ZbarReadsTheTextAndItsCheckCharacter) {
  code39::loadpatterns();
  const struct {
    const char* row;
    std::u16string text;
    bool check;
    std::string reads;
  } cases[] = {
      {"THIS IS CODE 39, checked", u"THIS IS CODE 39", true, "THIS IS CODE 39Q"},
      {"WIKIPEDIA, checked", u"wikipedia", true, "WIKIPEDIA$"},
      {"CODE 39, checked", u"Code 39", true, "CODE 39R"},
      {"CODE 39 without the option", u"Code 39", false, "CODE 39"},
      {"the initial text without the option", u"Codice a barre", false, "CODICE A BARRE"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.row);
    symbol_options o;
    o.check_character = t.check;
    o.caption = true; // the line under the bars does not disturb the reading
    const symbol_drawing symbol = symbol_of(t.text, plain_upper, o);
    ASSERT_TRUE(symbol.outcome.drawn());
    EXPECT_EQ(decode(symbol), std::vector<std::string>{t.reads});
  }
}
