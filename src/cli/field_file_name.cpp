/*
 * Turns a file name pattern into one name for each record. read() cuts the pattern once into
 * pieces, each a literal followed by at most one value, with field names already resolved to
 * indexes into the record. name() joins the pieces for one record, then checks the finished string
 * part by part, because a single part can mix literal text with several values.
 */
#include "cli/field_file_name.h"

#include "model/field_template.h"
#include "model/utf8.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// name_part() replaces both slashes in values, so the separators found in a finished name come
// from the pattern's literals alone.
bool separator(char c) { return c == '/' || c == '\\'; }

// A value's characters as a file name may hold them.
std::string name_part(const std::u16string& value, bool& replaced) {
  std::u16string safe = value;
  for (char16_t& c : safe)
    if (c < 0x20 || c == 0x7F ||
        std::u16string_view(u"/\\:*?\"<>|").find(c) != std::u16string_view::npos) {
      // The flag is only ever set here, so one flag can gather the replacements of all the fields
      // in a name.
      c = u'_';
      replaced = true;
    }
  return utf8::encode(safe);
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, whatever follows a dot.
bool reserved(std::string_view part) {
  // Cutting at the first dot and dropping trailing spaces makes "con .tar.svg" compare as "CON".
  std::string stem(part.substr(0, part.find('.')));
  while (!stem.empty() && stem.back() == ' ')
    stem.pop_back();
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
  constexpr std::array<std::string_view, 4> names{"CON", "PRN", "AUX", "NUL"};
  if (std::find(names.begin(), names.end(), stem) != names.end())
    return true;
  // The size test lets "COM10" through, and the digit range lets "COM0" through.
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

} // namespace

std::optional<field_file_name> field_file_name::read(const std::string& pattern,
                                                     const std::vector<std::u16string>& names,
                                                     std::u16string& unknown) {
  field_file_name out;
  std::string literal;
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t open = pattern.find('{', at);
    const std::size_t close = open == std::string::npos ? open : pattern.find('}', open);
    // A brace that is never closed is plain text: "a{b" stays "a{b".
    if (close == std::string::npos) {
      literal.append(pattern, at);
      break;
    }
    literal.append(pattern, at, open - at);
    const std::string inside = pattern.substr(open + 1, close - open - 1);
    std::u16string name;
    if (!utf8::decode(inside, name)) {
      unknown = utf8::shown(inside);
      return std::nullopt;
    }
    name = trimmed_name(name);
    // With duplicate field names the first one wins.
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::u16string& n) {
      return trimmed_name(n) == name;
    });
    piece p;
    p.literal = std::move(literal);
    literal.clear();
    if (found != names.end())
      p.field = std::size_t(found - names.begin());
    else if (name == u"n")
      p.line = true;
    else {
      unknown = name;
      return std::nullopt;
    }
    out.pieces_.push_back(std::move(p));
    out.varies_ = true;
    at = close + 1;
  }
  // The text after the last value becomes a piece with neither field nor line, so name() adds only
  // its literal.
  out.pieces_.push_back({std::move(literal), std::nullopt, false});
  return out;
}

field_file_name::made field_file_name::name(std::size_t line,
                                            const std::vector<std::u16string>& record) const {
  made out;
  // Where values went, to check the name parts they are in.
  std::vector<std::pair<std::size_t, std::size_t>> values;
  for (const piece& p : pieces_) {
    out.name += p.literal;
    const std::size_t from = out.name.size();
    if (p.line)
      out.name += std::to_string(line);
    else if (p.field)
      out.name +=
          name_part(*p.field < record.size() ? record[*p.field] : std::u16string(), out.replaced);
    else
      continue;
    // An empty value is recorded too, as a range of no length, so its part is still checked.
    values.emplace_back(from, out.name.size());
  }
  // The bound includes the size itself so that an empty last part is seen: "{a}/{b}" with values
  // "x" and "" gives "x/", whose part at 2 is empty and refused.
  for (std::size_t start = 0; start <= out.name.size();) {
    std::size_t end = start;
    while (end < out.name.size() && !separator(out.name[end]))
      ++end;
    const bool has_value = std::any_of(values.begin(), values.end(), [&](const auto& v) {
      return v.first <= end && v.second >= start;
    });
    if (has_value) {
      const std::string_view part(out.name.data() + start, end - start);
      // Leaving the folder overrides a reserved name found earlier. Parts of literal text alone
      // are not checked.
      if (part.empty() || part == "." || part == "..")
        out.refused = refusal::leaves_folder;
      else if (reserved(part) && out.refused == refusal::none)
        out.refused = refusal::reserved;
    }
    start = end + 1;
  }
  return out;
}
