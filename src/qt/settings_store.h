#pragma once

#include "app/settings_port.h"

// The user's configuration through QSettings: ~/.config/Quendle/quendle.conf
// on Linux. A name's part after its group is kept as it is, whatever it
// holds ("/" included).
class settings_store : public settings_port {
public:
  std::optional<std::u16string> read(const std::string& name) const override;
  bool write(const std::string& name, const std::u16string& text) override;
};
