#pragma once

#include <string>

// What `qpdf --check` says of a PDF when it finds anything to say: an
// error or a warning (a /Length that does not end at endstream, a wrong
// cross-reference offset); empty when it passes clean.
std::string qpdf_problems(const std::string& pdf_bytes);
std::string qpdf_file_problems(const std::string& path);
