#pragma once

#include "cli/file_sink.h"

#include <memory>
#include <string>
#include <string_view>

// Files under a name given as the system's bytes, kept byte for byte, on
// the standard library and POSIX alone: the command line writes through
// these without loading Qt.
namespace named_files {

// flush::each also puts the file on the disk before its name appears
// (fdatasync), as one file from the window wants. flush::none leaves that to
// the system, as peers do for batches: a flush a file made a batch of
// thousands three times slower. Either way no partial file ever has the name.
enum class flush { each, none };

// Writes the bytes whole or not at all (see atomic_file): a failed write
// leaves nothing behind and an old file as it was; a replaced file keeps
// its mode, owner and links; a read-only one is refused. Returns an empty
// string, or why not (a command-line piece in Italian).
std::u16string write(const std::string& name, std::string_view bytes, flush when = flush::each);

// A file written as it is made (the one PDF of a batch): its bytes go to
// the temporary file as they come, and commit names it as write does.
std::unique_ptr<file_sink> streamed(const std::string& name, flush when = flush::each);

} // namespace named_files
