#include "drawsymbol.h"

#include "patterns.h"

#include <algorithm>
#include <cstdint>

namespace code39 {

drawoutcome drawsymbol(surface& picture, const std::u16string& text, const uppercaser& toupper) {
  picture.clear();

  const std::u16string upper = toupper(text);
  drawoutcome outcome;
  // A character drawn as another one would scan as a different text, so
  // the whole text is refused instead.
  for (std::size_t p = 0; p < upper.size(); ++p)
    if (!carriable(upper[p]))
      outcome.refused.push_back({p + 1, upper[p]});
  if (!outcome.drawn())
    return outcome;

  const std::u16string s = u"*" + upper + u"*";
  // 64 bits: a long text would carry a 16-bit position past its range. What
  // lies beyond the right edge is clipped anyway, so drawing stops there.
  const std::int64_t limit = picture.scalewidth();
  std::int64_t x = leftedge;
  const auto lines = [&](int n, color c) {
    const std::int64_t shown = std::min<std::int64_t>(n, limit - x);
    if (shown > 0)
      picture.lines(static_cast<int>(x), static_cast<int>(shown), topedge, bottomedge, c);
    x += n;
  };

  for (std::size_t p = 0; p < s.size() && x < limit; ++p) {
    const std::u16string c(1, s[p]);
    const std::u16string& pattern = patterns[charindex(c)];
    for (std::size_t e = 0; e < pattern.size(); ++e) {
      const int d = pattern[e] - u'0';
      lines((d + 1) * narrowwidth, e % 2 == 0 ? black : white);
    }
    lines(narrowwidth, white);
  }
  return outcome;
}

} // namespace code39
