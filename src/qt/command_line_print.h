#pragma once

#include "model/symbol_options.h"

#include <QString>
#include <string>

// --print: the text through the window's own "Stampa", so the command line
// prints exactly as the menu does. The one place the command line reaches
// printing: point it at the printing job path here.
namespace command_line_print {

// Prints the text on the named printer (the default one when empty),
// copies times, with the options given (not the ones the window keeps).
// Needs a QApplication. Returns an empty string when printed, or why not
// (one line in Italian).
std::u16string print(const QString& text, const QString& printer, int copies,
                     const symbol_options& options = {});

} // namespace command_line_print
