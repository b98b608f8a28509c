#pragma once

#include <optional>
#include <string>

// Where a program keeps what the user chose between runs, as texts by name:
// "options/ratio", "labels/sheet", "calibration/PRINTER". One for each
// program (QSettings; the registry), each in the store's own form.
class settings_port {
public:
  virtual ~settings_port() = default;
  // The text kept under the name, none when nothing is. A value of another
  // type than the store writes there comes as its text (a number in
  // digits), for the reader to judge; one with no text at all (bytes) as
  // a lone NUL, which no reader takes.
  virtual std::optional<std::u16string> read(const std::string& name) const = 0;
  // False when it could not be written.
  virtual bool write(const std::string& name, const std::u16string& text) = 0;
};
