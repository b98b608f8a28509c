#pragma once

#include <string>

// Every stream of a PDF, in the file's order, deflated ones inflated, one
// after the other: what the pages and their forms draw, to read as text.
std::string pdf_streams(const std::string& pdf_bytes);
