#pragma once

#include "cli/batch.h"
#include "model/symbol_drawing.h"

#include <memory>
#include <string>
#include <vector>

// The file formats the Windows program writes: SVG and PDF from the shared
// writers, PNG through WIC, EMF through GDI.
bool writes_format(file_format format);

// The bytes of a file of the symbol; empty when it cannot be made.
std::vector<unsigned char> symbol_file_bytes(const symbol_drawing& symbol, file_format format,
                                             int dpi);

// Writes the symbol to path, atomically (durably unless one of a batch:
// see write_atomically). Returns an empty string, or why not in one
// Italian line (the path and what stopped it).
std::u16string write_symbol_file(const std::u16string& path, file_format format,
                                 const symbol_drawing& symbol, int dpi, bool durable = true);

// A file written as it is made (the one PDF of a batch), durably: the
// bytes go to the temporary file as they come, and commit renames it as
// write_bytes does.
std::unique_ptr<file_sink> streamed_file_at(const std::u16string& path);

// Writes bytes made already the same way.
std::u16string write_bytes(const std::u16string& path, const std::vector<unsigned char>& bytes,
                           bool durable = true);
