#pragma once

#include "app/settings_port.h"

// What the user chose, under HKEY_CURRENT_USER\Software\Quendle: the
// Opzioni menu's choices as DWORDs beside the key's name, the labels form
// under Labels and each printer's calibration under Calibration as texts.
class registry_store : public settings_port {
public:
  std::optional<std::u16string> read(const std::string& name) const override;
  bool write(const std::string& name, const std::u16string& text) override;
};
