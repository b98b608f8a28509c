#pragma once

#include "model/caption.h"

#include <string>

// Pieces of PDF content streams and dictionaries, written exactly: the
// symbol's pages and the printed page use the same ones.
namespace pdf_content {

void append_int(std::string& out, long long v);

// Thousandths of a twip as twips: whole ones as integers, the rest with
// the decimals they need. The SVG writes its bars' edges with it too.
void append_fine(std::string& out, long long v);

// Twips as points: a twentieth, written exactly.
void append_points(std::string& out, int twips);

// numerator / denominator to at most `decimals` places, rounded, without
// trailing zeros: 72 / 600 is "0.12".
void append_ratio(std::string& out, long long numerator, long long denominator, int decimals);

// A figure to at most `decimals` places, rounded, without trailing zeros;
// "-" first when negative: 1234.5678 to 2 places is "1234.57".
void append_fixed(std::string& out, double v, int decimals);

// The line under the bars as Helvetica text (/F1), clipped to its box, in
// the units of a page whose y runs downward. Its em is line.size units down
// and line.size * stretch_x / stretch_y across, for a page whose units are
// not square (a printer with other dots across than down).
void append_caption(std::string& stream, const caption& line, int stretch_x = 1, int stretch_y = 1);

} // namespace pdf_content
