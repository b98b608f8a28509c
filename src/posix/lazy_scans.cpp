#include "posix/lazy_scans.h"

#include "posix/scan_plugin.h"

#include <dlfcn.h>
#include <filesystem>

#ifdef QUENDLE_SCANS_LINKED
#include "posix/scan_decoding.h"

bool decode_scan_lazily(const std::string& bytes, grey_image& image) {
  return decode_scan(bytes, image);
}
#else
bool decode_scan_lazily(const std::string& bytes, grey_image& image) {
  static const scan_decoder decode = []() -> scan_decoder {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (const std::filesystem::path& file :
         {folder / "quendle-scans.so", folder / QUENDLE_SCANS_PLUGIN_FROM_PROGRAM})
      if (void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))
        if (void* entry = dlsym(library, scan_plugin_entry))
          return reinterpret_cast<scan_decoder>(entry);
    return nullptr;
  }();
  return decode && decode(bytes, image);
}
#endif
