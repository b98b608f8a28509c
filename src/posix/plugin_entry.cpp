/*
 * Tries the two places in turn and returns the first entry found, leaving its library loaded
 * because the pointer leads into it.
 */
#include "posix/plugin_entry.h"

#include <dlfcn.h>
#include <filesystem>

void* plugin_entry(const char* file, const char* installed, const char* entry, std::string* why) {
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  for (const std::filesystem::path& path : {folder / file, folder / installed}) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (void* found = library ? dlsym(library, entry) : nullptr)
      return found;
    // Only an empty why is filled, so the first failure's words survive the second.
    if (why && why->empty())
      if (const char* words = dlerror())
        *why = words;
  }
  return nullptr;
}
