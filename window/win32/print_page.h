#pragma once

#include "kept_drawing.h"
#include "printed_page.h"

#include <windows.h>

// One print job of the window's image, as File > Stampa makes it: the
// composed page filled at the printer's resolution. The window and the
// command line's --print both print through here. False when the printer
// refused the job.
bool print_page(HDC printer, const kept_drawing& picture, const page_colors& colors);
