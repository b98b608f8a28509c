#pragma once

#include "cli/batch.h"
#include "model/symbol_drawing.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>

// The symbol's files on Qt: the bytes of SVG and PDF and an atomic write,
// on QtCore alone (the PNG, with its letters, is in symbol_images).
namespace symbol_files {

QByteArray svg_of(const symbol_drawing& symbol);
QByteArray pdf_of(const symbol_drawing& symbol);

// Writes the bytes whole or not at all (see atomic_file): a failed write
// leaves nothing behind and an old file as it was; a replaced file keeps
// its mode, owner and links; a read-only one is refused. Returns an empty
// string, or why not (a command-line piece in Italian).
//
// flush::each also puts the file on the disk before its name appears
// (fdatasync), as one file from the window wants. flush::none leaves that to
// the system, as peers do for batches: a flush a file made a batch of
// thousands three times slower. Either way no partial file ever has the name.
enum class flush { each, none };
std::u16string write(const QString& path, const QByteArray& bytes, flush when = flush::each);
// The same for a name as the system's bytes, kept byte for byte.
std::u16string write(const std::string& name, const QByteArray& bytes, flush when = flush::each);

// A file written as it is made (the one PDF of a batch): its bytes go to
// the temporary file as they come, and commit names it as write does.
std::unique_ptr<file_sink> streamed(const QString& path, flush when = flush::each);
std::unique_ptr<file_sink> streamed(const std::string& name, flush when = flush::each);

} // namespace symbol_files
