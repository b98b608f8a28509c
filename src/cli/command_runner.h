#pragma once

#include "cli/command_platform.h"

#include <string>
#include <vector>

// The command line of both programs: the arguments (without the program's
// name) parsed, checked and carried out. Returns the exit status: 0 all
// written or printed, 1 texts refused or files not written, 2 a usage error.
int run_command(const std::vector<std::string>& args, command_platform& platform);
