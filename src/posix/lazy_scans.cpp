/*
 * Decodes scans by a direct call when QUENDLE_SCANS_LINKED is defined, else through a plugin's
 * entry.
 */
#include "posix/lazy_scans.h"

#include "posix/plugin_entry.h"
#include "posix/scan_plugin.h"

#ifdef QUENDLE_SCANS_LINKED
#include "posix/scan_decoding.h"

bool decode_scan_lazily(const std::string& bytes, grey_image& image) {
  return decode_scan(bytes, image);
}
#else
bool decode_scan_lazily(const std::string& bytes, grey_image& image) {
  // The static keeps a null too: a failed lookup is not tried again.
  static const auto decode = reinterpret_cast<scan_decoder>(
      plugin_entry("quendle-scans.so", QUENDLE_SCANS_PLUGIN_FROM_PROGRAM, scan_plugin_entry));
  return decode && decode(bytes, image);
}
#endif
