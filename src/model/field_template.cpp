/*
 * Turns text with names in braces into a list of pieces, each a literal or a column's index, and
 * fills it from records. Names are looked up once, in read; fill and fields_empty then go by index
 * alone, so a record's fields must stand in the header's order.
 */
#include "model/field_template.h"

#include <algorithm>

std::u16string trimmed_name(std::u16string_view name) {
  const auto space = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!name.empty() && space(name.front()))
    name.remove_prefix(1);
  while (!name.empty() && space(name.back()))
    name.remove_suffix(1);
  return std::u16string(name);
}

std::optional<field_template> field_template::read(std::u16string_view text,
                                                   const std::vector<std::u16string>& names,
                                                   std::u16string& unknown) {
  field_template out;
  std::u16string literal;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != u'{') {
      literal += text[at++];
      continue;
    }
    // Only an opening brace is special: a closing one outside a name stays literal text.
    const std::size_t close = text.find(u'}', at + 1);
    if (close == std::u16string_view::npos) {
      unknown = std::u16string(text.substr(at));
      return std::nullopt;
    }
    const std::u16string name = trimmed_name(text.substr(at + 1, close - at - 1));
    // The first of several equal names wins, and letter case counts.
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::u16string& n) {
      return trimmed_name(n) == name;
    });
    if (found == names.end()) {
      unknown = name;
      return std::nullopt;
    }
    // The literal gathered so far goes in before the field, to keep the text's order. The clear()
    // after it matters because a moved-from string's content is unspecified.
    if (!literal.empty())
      out.pieces_.push_back({std::move(literal), std::nullopt});
    literal.clear();
    out.pieces_.push_back({{}, std::size_t(found - names.begin())});
    at = close + 1;
  }
  if (!literal.empty())
    out.pieces_.push_back({std::move(literal), std::nullopt});
  return out;
}

field_template field_template::first_column() {
  field_template out;
  out.pieces_.push_back({{}, 0});
  return out;
}

std::u16string field_template::fill(const std::vector<std::u16string>& fields) const {
  std::u16string out;
  for (const piece& p : pieces_)
    if (!p.field)
      out += p.literal;
    else if (*p.field < fields.size())
      out += fields[*p.field];
  return out;
}

bool field_template::fields_empty(const std::vector<std::u16string>& fields) const {
  // Without names_fields() a purely literal line would pass all_of and count as empty.
  return names_fields() && std::all_of(pieces_.begin(), pieces_.end(), [&](const piece& p) {
           return !p.field || *p.field >= fields.size() || fields[*p.field].empty();
         });
}

bool field_template::names_fields() const {
  return std::any_of(pieces_.begin(), pieces_.end(), [](const piece& p) { return bool(p.field); });
}
