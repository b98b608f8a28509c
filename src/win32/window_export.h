#pragma once

#include "model/symbol_options.h"

#include <string>
#include <windows.h>

// File > Esporta… and Modifica > Copia codice a barre for the text last
// drawn, with the options of that drawing: the whole symbol, never the
// window's clipped picture. Each says in a box why nothing was written or
// copied.
void export_drawn_text(HWND owner, const std::u16string& text, const symbol_options& options);
void copy_drawn_text(HWND owner, const std::u16string& text, const symbol_options& options);
