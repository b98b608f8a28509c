#pragma once

#include "model/printed_page.h"

#include <string>

// The printed page as a one-page vector PDF on A4, made by the same writer
// as the exports: every rectangle on whole dots of a dpi_x by dpi_y
// printer (each bar n or 2n dots) and the line under the bars on the same
// dots; at true size in twips when the resolution is unknown (0).
std::string printed_page_pdf(const page_content& page, int dpi_x, int dpi_y);
