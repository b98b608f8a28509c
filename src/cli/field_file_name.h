#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A batch's file name pattern that names a table's fields, as
// "out/{Codice}.svg"; {n} is the record's line unless the header has a
// field of that name. The pattern's bytes are kept as the system gave them.
// A value never takes its file out of the pattern's folder: the characters
// a file name cannot hold (/ \ : * ? " < > | and control characters) are
// replaced by "_", and a name part a value leaves empty, "." or "..", or a
// device name Windows keeps for itself (CON, NUL, COM1…), is refused.
class field_file_name {
public:
  static std::optional<field_file_name> read(const std::string& pattern,
                                             const std::vector<std::u16string>& names,
                                             std::u16string& unknown);

  // Whether the name changes from record to record.
  bool varies() const { return varies_; }

  enum class refusal { none, leaves_folder, reserved };
  struct made {
    std::string name;
    bool replaced = false; // characters a name cannot hold became "_"
    refusal refused = refusal::none;
  };
  made name(std::size_t line, const std::vector<std::u16string>& record) const;

private:
  struct piece {
    std::string literal;
    std::optional<std::size_t> field; // a field's index
    bool line = false;                // {n}
  };
  std::vector<piece> pieces_;
  bool varies_ = false;
};
