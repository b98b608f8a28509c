#pragma once

#include "model/symbol_drawing.h"

#include <vector>
#include <windows.h>

// The symbol with its quiet zone as an enhanced metafile, GDI's own vector
// format: a white rectangle the size of the whole symbol, then the bars as
// filled rectangles, in twips (hundredths of a twip when a bar width
// reduction takes the bars' edges between twips), with a frame that gives
// its true size. Null when the symbol is empty or GDI refuses.
HENHMETAFILE symbol_emf(const symbol_drawing& symbol);

// The metafile as the bytes of an .emf file.
std::vector<unsigned char> emf_bytes(HENHMETAFILE emf);
