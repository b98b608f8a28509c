#pragma once

#include <string>

enum class file_format { unknown, svg, pdf, png, emf, zpl };

// The format a file name asks for, by its extension in any case.
file_format format_of(const std::u16string& path);
