// Any UTF-16 text: either refused with nothing drawn, or drawn as one-twip
// vertical lines whose widths read back as "*" + upper-cased text + "*".
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "model/kept_drawing.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct line {
  int x1, y1, x2, y2;
  code39::color c;
};

class recorder : public code39::surface {
public:
  void clear() override {
    if (!lines.empty() || clears > 0)
      fail("clear after drawing began");
    ++clears;
  }
  void line(int x1, int y1, int x2, int y2, code39::color c) override {
    if (clears != 1)
      fail("line before the surface was cleared");
    lines.push_back({x1, y1, x2, y2, c});
  }
  int scale_width() const override { return 5535; }

  [[noreturn]] static void fail(const char* what) {
    std::fprintf(stderr, "drawsymbol: %s\n", what);
    std::abort();
  }

  int clears = 0;
  std::vector<struct line> lines;
};

// Upper-casing that also changes the length, as some locales do.
std::u16string upper(const std::u16string& s) {
  std::u16string out;
  for (char16_t c : s) {
    if (c >= u'a' && c <= u'z')
      out += static_cast<char16_t>(c - 0x20);
    else if (c == u'\u00DF')
      out += u"SS";
    else
      out += c;
  }
  return out;
}

const std::u16string data = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// The widths of one character and its gap, in twips, black first.
std::vector<int> widths(char16_t c) {
  const std::u16string_view p = code39::patterns[code39::charindex(std::u16string(1, c))];
  std::vector<int> out;
  for (char16_t d : p)
    out.push_back(d == u'1' ? 40 : 20);
  out.push_back(20);
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool loaded = (code39::loadpatterns(), true);
  (void)loaded;

  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);

  recorder picture;
  const code39::draw_outcome outcome = code39::drawsymbol(picture, text, upper);
  if (picture.clears != 1)
    recorder::fail("surface not cleared exactly once");

  const std::u16string u = upper(text);
  // The typed characters (a surrogate pair is one) whose upper-casing holds
  // anything Code 39 cannot carry, with their typed positions.
  std::vector<std::pair<std::size_t, std::u16string>> bad;
  std::size_t position = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    const std::u16string typed = text.substr(i, pair ? 2 : 1);
    i += pair ? 1 : 0;
    ++position;
    if (upper(typed).find_first_not_of(data) != std::u16string::npos)
      bad.emplace_back(position, typed);
  }

  // The windows keep runs of lines as bands: expanded again, they must be
  // the very lines drawn one at a time.
  kept_drawing kept;
  code39::drawsymbol(kept, text, upper);
  std::size_t expanded = 0;
  for (const twips_rect& b : kept.bands())
    for (int i = 0; i < b.width; ++i, ++expanded) {
      if (expanded >= picture.lines.size())
        recorder::fail("kept bands hold more lines than were drawn");
      const line& l = picture.lines[expanded];
      if (b.left + i != l.x1 || l.x2 != l.x1 || b.top != l.y1 || b.top + b.height != l.y2 ||
          b.c != l.c)
        recorder::fail("kept bands differ from the lines drawn");
    }
  if (expanded != picture.lines.size())
    recorder::fail("kept bands hold fewer lines than were drawn");

  if (!outcome.drawn()) {
    if (!picture.lines.empty())
      recorder::fail("refused, yet lines were drawn");
    if (outcome.refused.size() != bad.size())
      recorder::fail("refused units do not match");
    for (std::size_t i = 0; i < bad.size(); ++i)
      if (outcome.refused[i].position != bad[i].first ||
          outcome.refused[i].typed != bad[i].second ||
          outcome.refused[i].upper != upper(bad[i].second))
        recorder::fail("refused position or character wrong");
    return 0;
  }
  if (!bad.empty())
    recorder::fail("drew a text Code 39 cannot carry");

  // Geometry: x from 50 up by one, to the right edge or the symbol's end.
  const std::u16string s = u"*" + u + u"*";
  const std::size_t full = 260 * s.size();
  const std::size_t visible = std::min<std::size_t>(full, 5535 - 50);
  if (picture.lines.size() != visible)
    recorder::fail("wrong number of lines");
  for (std::size_t i = 0; i < picture.lines.size(); ++i) {
    const line& l = picture.lines[i];
    if (l.x1 != int(50 + i) || l.x2 != l.x1 || l.y1 != 50 || l.y2 != 550)
      recorder::fail("line out of place");
    if (l.c != code39::black && l.c != code39::white)
      recorder::fail("neither black nor white");
  }

  // Widths read back, element by element, for the visible part.
  std::size_t at = 0;
  for (char16_t c : s) {
    const std::vector<int> w = widths(c);
    for (std::size_t e = 0; e < w.size(); ++e)
      for (int n = 0; n < w[e]; ++n, ++at) {
        if (at == picture.lines.size())
          return 0;
        const bool bar = e % 2 == 0 && e < 9;
        if ((picture.lines[at].c == code39::black) != bar)
          recorder::fail("bars and spaces do not read back as the text");
      }
  }
  return 0;
}
