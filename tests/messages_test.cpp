/*
 * Checks the Italian message for a text that Code 39 cannot carry. A text is drawn on a recording
 * surface, messages::refused turns the outcome into the message, and the tests look for fragments
 * of it, so the wording between them may change freely.
 */
#include "drawsymbol.h"
#include "messages.h"
#include "patterns.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

namespace {

std::u16string refusal(const std::u16string& text) {
  code39::loadpatterns();
  recordingsurface picture;
  return messages::refused(code39::drawsymbol(picture, text, plainupper));
}

bool has(const std::u16string& haystack, const std::u16string& needle) {
  return haystack.find(needle) != std::u16string::npos;
}

} // namespace

TEST(RefusalMessage, NamesEachCharacterWithItsPosition) {
  // Positions start at 1 and count UTF-16 units of the text: the emoji after A is a surrogate pair
  // and fills 2-3. A lone surrogate and a control character are named by code point.
  const struct {
    std::u16string text;
    std::vector<std::u16string> expected;
  } cases[] = {
      {u"A#1", {u"\u00AB#\u00BB alla posizione 2"}},
      {u"\u00E9t\u00E9", {u"\u00AB\u00C9\u00BB alla posizione 1", u"alla posizione 3"}},
      {u"A\U0001F600", {u"\u00AB\U0001F600\u00BB alle posizioni 2-3"}},
      {u"\xD800X", {u"U+D800 alla posizione 1"}},
      {u"A\tB", {u"U+0009 alla posizione 2"}},
  };
  for (const auto& t : cases) {
    const std::u16string m = refusal(t.text);
    for (const auto& e : t.expected)
      EXPECT_TRUE(has(m, e)) << std::string(e.begin(), e.end());
    EXPECT_TRUE(
        has(m, u"le cifre (0-9), le lettere maiuscole (A-Z), lo spazio e i segni - . $ / + %"));
  }
}

TEST(RefusalMessage, ListsTenAndCountsTheRest) {
  const std::u16string m = refusal(std::u16string(1000000, u'#'));
  // The comma or space after 10 keeps a longer number such as 100 from matching.
  EXPECT_TRUE(has(m, u"alla posizione 10,") || has(m, u"alla posizione 10 "));
  EXPECT_FALSE(has(m, u"alla posizione 11"));
  // Ten of the million characters are listed, which leaves 999990.
  EXPECT_TRUE(has(m, u"e altri 999990"));
}
