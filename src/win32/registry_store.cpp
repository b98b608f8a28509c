/*
 * Turns a name such as options/ratio into a registry key and value name, then reads or writes that
 * value as text. Both methods ask place_of first, so a name it does not know reads as nothing and
 * fails to write, with the registry untouched. When writing, the place decides the stored type;
 * when reading, the type found in the registry does.
 */
#include "win32/registry_store.h"

#include "model/utf8.h"
#include "model/whole_number.h"

#include <cstring>
#include <vector>
#include <windows.h>

namespace {

// Where a name is kept: a key, a value's name, and whether it is a DWORD.
struct place {
  std::wstring key;
  std::wstring value;
  bool number = false;
};

std::wstring wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

std::optional<place> place_of(const std::string& name) {
  // Only the first slash splits: labels/a/b gives the group labels and the rest a/b.
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos)
    return std::nullopt;
  const std::string group = name.substr(0, slash), rest = name.substr(slash + 1);
  if (group == "options") {
    static const struct {
      const char* name;
      const wchar_t* value;
    } options[] = {{"text_under_bars", L"TextUnderBars"},
                   {"check_character", L"CheckCharacter"},
                   {"full_ascii", L"FullAscii"},
                   {"ratio", L"Ratio"},
                   {"reduction", L"Reduction"}};
    // A closed list: an option missing from the table can be neither read nor written, while
    // labels and calibration take what follows the slash as the value's name.
    for (const auto& o : options)
      if (rest == o.name)
        return place{L"Software\\Quendle", o.value, true};
    return std::nullopt;
  }
  if (group == "labels")
    return place{L"Software\\Quendle\\Labels", wide(utf8::names(rest))};
  if (group == "calibration")
    return place{L"Software\\Quendle\\Calibration", wide(utf8::names(rest))};
  return std::nullopt;
}

} // namespace

std::optional<std::u16string> registry_store::read(const std::string& name) const {
  const std::optional<place> at = place_of(name);
  if (!at)
    return std::nullopt;
  DWORD type = 0, size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, at->key.c_str(), at->value.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                   &type, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::vector<BYTE> bytes(size + sizeof(wchar_t), 0);
  if (RegGetValueW(HKEY_CURRENT_USER, at->key.c_str(), at->value.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                   &type, bytes.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  if (type == REG_DWORD && size == sizeof(DWORD)) {
    DWORD n = 0;
    std::memcpy(&n, bytes.data(), sizeof n);
    // What was written as true comes back as the number 1, not as the word.
    return digits_of(n);
  }
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    // The size counts bytes, ending null included: "ab" arrives as 6 bytes, makes three units and
    // loses the last.
    std::u16string text(size / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
    // Its own end, not one typed in it.
    if (!text.empty() && text.back() == u'\0')
      text.pop_back();
    return text;
  }
  // A value of another type, such as REG_BINARY, gives a single null character, which tells it
  // apart from a missing value.
  return std::u16string(1, u'\0');
}

bool registry_store::write(const std::string& name, const std::u16string& text) {
  const std::optional<place> at = place_of(name);
  if (!at)
    return false;
  HKEY h = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, at->key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h,
                      nullptr) != ERROR_SUCCESS)
    return false;
  bool written = false;
  if (at->number) {
    // A choice on or off is a DWORD of 1 or 0, a number itself.
    const std::optional<int> n = text == u"true"    ? 1
                                 : text == u"false" ? 0
                                                    : whole_number(text, 0, 1 << 30);
    // The 0 for an empty n is not stored: the test of n below skips the call, the old value stays
    // and the result is false.
    const DWORD value = n ? DWORD(*n) : 0;
    written =
        n && RegSetValueExW(h, at->value.c_str(), 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
  } else {
    written =
        RegSetValueExW(h, at->value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       DWORD((text.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
  }
  RegCloseKey(h);
  return written;
}
