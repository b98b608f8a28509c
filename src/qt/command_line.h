#pragma once

// The command line for scripts and batches: --export, --batch, --print,
// --help, --version. It needs no display.
namespace command_line {

// Whether the arguments ask for the command line rather than the window:
// any argument starting with "--". Decided before any application object
// exists, so that no display is opened for it.
bool wanted(int argc, char* argv[]);

// Runs it; the exit status (0 all written or printed, 1 texts refused or
// files not written, 2 a usage error).
int run(int argc, char* argv[]);

} // namespace command_line
