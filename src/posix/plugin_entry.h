#pragma once

#include <string>

// The entry point of one of the program's plugins: the library named file,
// loaded from beside the program (the build tree), else from installed, its
// path from the program's folder. Null when neither gives it; why then holds
// the loader's reason for the first.
void* plugin_entry(const char* file, const char* installed, const char* entry,
                   std::string* why = nullptr);
