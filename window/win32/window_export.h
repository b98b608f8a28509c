#pragma once

#include <string>
#include <windows.h>

// File > Esporta… and Modifica > Copia codice a barre for the text last
// drawn: the whole symbol, never the window's clipped picture. Each says in
// a box why nothing was written or copied.
void export_drawn_text(HWND owner, const std::u16string& text);
void copy_drawn_text(HWND owner, const std::u16string& text);
