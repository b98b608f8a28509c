#pragma once

#include "model/symbol_drawing.h"

#include <windows.h>

// Puts the symbol on the clipboard as a vector picture (CF_ENHMETAFILE) and
// as a 600 dpi bitmap with whole-pixel modules, both as a DIB (CF_DIB) and
// as the "PNG" format that office programs take: all three or none.
enum class copy_result { copied, busy, failed };
copy_result copy_symbol(HWND owner, const symbol_drawing& symbol);
