#pragma once

#include "model/printer_label.h"

#include <string>

// One label in ZPL, from ^XA to ^XZ: the label's size (^PW, ^LL) and the
// symbol by the printer's own Code 39 (^BY, ^B3), so that a label printer
// draws every bar on its own dots. Labels written one after the other make
// one file of many labels. A label without data is left blank.
std::string label_zpl(const printer_label& label);
