#pragma once

#include <functional>
#include <string_view>

// Where a writer puts a file's bytes as it makes them: a string in memory,
// or a file being written, so that a file of a million pages never has to
// be held whole.
using byte_sink = std::function<void(std::string_view bytes)>;
