#include "code39/drawsymbol.h"

#include "code39/full_ascii.h"
#include "code39/patterns.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace code39 {

namespace {

bool is_high(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool all_carriable(const std::u16string& s) { return std::all_of(s.begin(), s.end(), carriable); }

} // namespace

std::vector<refused_character> refusals(const std::u16string& text, const std::u16string& upper,
                                        const upper_caser& toupper) {
  std::vector<refused_character> out;
  if (all_carriable(upper))
    return out;
  // Each typed character upper-cased alone tells which of them stopped the
  // text. Upper-casing a character alone does not depend on its
  // neighbours, so a long text of few distinct characters costs few calls.
  std::map<std::u16string, std::u16string> seen;
  std::size_t position = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    ++position;
    const std::size_t n = is_high(text[i]) && i + 1 < text.size() && is_low(text[i + 1]) ? 2 : 1;
    std::u16string typed = text.substr(i, n);
    i += n - 1;
    auto found = seen.find(typed);
    if (found == seen.end())
      found = seen.emplace(typed, toupper(typed)).first;
    if (!all_carriable(found->second))
      out.push_back({position, std::move(typed), found->second});
  }
  if (out.empty()) {
    // Only the whole text's upper-casing stopped it (a rule that looks at
    // the neighbours): name what it made, where it stands in it.
    for (std::size_t p = 0; p < upper.size(); ++p)
      if (!carriable(upper[p]))
        out.push_back({p + 1, upper.substr(p, 1), upper.substr(p, 1)});
  }
  return out;
}

std::vector<refused_character> full_ascii_refusals(const std::u16string& text) {
  std::vector<refused_character> out;
  std::size_t position = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    ++position;
    const std::size_t n = is_high(text[i]) && i + 1 < text.size() && is_low(text[i + 1]) ? 2 : 1;
    if (!full_ascii_carries(text[i])) {
      std::u16string typed = text.substr(i, n);
      out.push_back({position, typed, typed});
    }
    i += n - 1;
  }
  return out;
}

char16_t check_character(const std::u16string& data) {
  // Character values are the table's indexes; 43 stays well inside 64 bits
  // for any text a string can hold.
  std::uint64_t sum = 0;
  for (char16_t c : data)
    sum += static_cast<std::uint64_t>(charindex(std::u16string(1, c)));
  return table_character(static_cast<int>(sum % 43));
}

draw_outcome drawsymbol(surface& picture, const std::u16string& text, const upper_caser& toupper,
                        const draw_options& options) {
  picture.clear();

  draw_outcome outcome;
  outcome.full_ascii = options.full_ascii;
  std::u16string data;
  if (options.full_ascii) {
    outcome.refused = full_ascii_refusals(text);
    if (!outcome.drawn())
      return outcome;
    data = full_ascii_of(text);
  } else {
    data = toupper(text);
    // A character drawn as another one would scan as a different text, so
    // the whole text is refused instead.
    outcome.refused = refusals(text, data, toupper);
    if (!outcome.drawn())
      return outcome;
  }

  // Readers verify the check character over the symbol's characters, the
  // pairs' included.
  const char16_t check = options.check_character ? check_character(data) : u'\0';
  outcome.read = options.full_ascii ? text : data;
  outcome.encoded = std::move(data);
  if (options.check_character) {
    outcome.encoded += check;
    outcome.read += check;
  }
  const std::u16string s = u"*" + outcome.encoded + u"*";
  outcome.bars_width =
      static_cast<long long>(character_width_of(options.wide)) * static_cast<long long>(s.size()) -
      narrow_width;
  // 64 bits: a long text would carry a 16-bit position past its range. What
  // lies beyond the right edge is clipped anyway, so drawing stops there.
  const std::int64_t limit = picture.scale_width();
  std::int64_t x = left_edge;
  const auto lines = [&](int n, color c) {
    const std::int64_t shown = std::min<std::int64_t>(n, limit - x);
    if (shown > 0)
      picture.lines(static_cast<int>(x), static_cast<int>(shown), top_edge, bottom_edge, c);
    x += n;
  };

  for (std::size_t p = 0; p < s.size() && x < limit; ++p) {
    const std::u16string c(1, s[p]);
    const std::u16string_view pattern = patterns[charindex(c)];
    for (std::size_t e = 0; e < pattern.size(); ++e) {
      lines(pattern[e] == u'1' ? options.wide : narrow_width, e % 2 == 0 ? black : white);
    }
    lines(narrow_width, white);
  }
  return outcome;
}

} // namespace code39
