#pragma once

#include "cli/label_run.h"
#include "win32/print_worker.h"

#include <windows.h>

// Sheets of labels through GDI, on the printer's own dots: every page
// filled for the device's resolution (a narrow bar n whole dots, a wide
// one 2n) and moved back by the printer's calibration.

// The paper of a sheet as a DEVMODE names it (DMPAPER_A4…); for a page of
// its own size, its width and height in tenths of a millimetre.
void ask_paper(DEVMODEW& mode, const label_template& sheet);

// The run as one document; false when the printer refused it. Sets the
// answer's dots.
bool print_labels_on_dots(HDC printer, const label_run& run, const calibration& shift,
                          const page_seen& seen, print_answer* answer);

// "Pagina di prova" of a sheet, moved back by the printer's calibration.
bool print_test_page_on_dots(HDC printer, const label_template& sheet, const calibration& shift,
                             print_answer* answer);
