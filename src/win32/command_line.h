#pragma once

#include <string>
#include <vector>

// The program's command line, run without a window:
//   --export FILE [--dpi N] TEXT, --batch LIST --export PATTERN [--dpi N],
//   --print [--printer NAME] [--copies N] TEXT, --help, --version.
// Messages go to stderr in Italian. Returns the exit status: 0 all written
// or printed, 1 texts refused or files not written, 2 a usage error.
int run_command_line(const std::vector<std::u16string>& args);
