#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text made of a table's fields: names in braces, literal text around them,
// as in "{Reparto}-{Numero}" or "Lotto {Lotto}".
class field_template {
public:
  // A piece of literal text, or the field at an index of the header.
  struct piece {
    std::u16string literal;
    std::optional<std::size_t> field;
  };

  // Read against a header's names (a name matches with its spaces around it
  // left out). On failure, the name not in the header (or the text from an
  // unclosed brace) is in `unknown`.
  static std::optional<field_template>
  read(std::u16string_view text, const std::vector<std::u16string>& names, std::u16string& unknown);
  // The first column alone, the code when none is given.
  static field_template first_column();

  // The text for a record; a field past a short record's end is empty.
  std::u16string fill(const std::vector<std::u16string>& fields) const;
  // Whether it names fields and every one of them is empty in the record:
  // such a line is left out, not printed as its literal text alone.
  bool fields_empty(const std::vector<std::u16string>& fields) const;
  // Whether it names a field at all.
  bool names_fields() const;

private:
  std::vector<piece> pieces_;
};

// A header's name or a typed one, its spaces around it left out.
std::u16string trimmed_name(std::u16string_view name);
