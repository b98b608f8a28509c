#pragma once

#include "cli/file_sink.h"
#include "model/symbol_drawing.h"
#include "posix/named_files.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>

// The symbol's files for the window: the bytes of SVG and PDF, and the
// atomic write of named_files for a name as Qt holds it (the PNG, with its
// letters, is in symbol_images).
namespace symbol_files {

using flush = named_files::flush;

QByteArray svg_of(const symbol_drawing& symbol);
QByteArray pdf_of(const symbol_drawing& symbol);

// named_files::write for a QString name, in the system's encoding of names.
std::u16string write(const QString& path, const QByteArray& bytes, flush when = flush::each);

// named_files::streamed for a QString name.
std::unique_ptr<file_sink> streamed(const QString& path, flush when = flush::each);

} // namespace symbol_files
