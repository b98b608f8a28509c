#pragma once

#include "model/label_media.h"
#include "model/print_outcome.h"
#include "model/printed_page.h"

#include <functional>
#include <string>
#include <vector>
#include <windows.h>

struct print_answer;

// A print job on a thread of its own: finding the printer and the GDI
// calls may wait on the spooler, and the window must keep painting.
struct print_order {
  page_content page;
  // The print dialog's choice, owned by the order; null: the printer
  // named below, or else the default printer.
  HGLOBAL devmode = nullptr;
  HGLOBAL devnames = nullptr;
  // A printer by name and the copies asked for (the command line).
  std::u16string printer;
  int copies = 1;
  // Where the answer goes; none for an order waited for (print_and_wait).
  HWND reply_to = nullptr;
  UINT reply_message = 0;
  unsigned serial = 0;
  // Prints a document of its own in place of the page (a sheet of labels),
  // once the printer's device context and name are known; false when the
  // printer refused it.
  std::function<bool(HDC printer, const print_order& order, print_answer* answer)> paint;
};

// What came of a job: its outcome (the printer by its device's name, and
// the page's width when no sheet holds it) and the dots it printed on.
struct print_answer : print_outcome {
  int dpi_x = 0, dpi_y = 0;
  printer_media media; // the printer's paper as it was found
};

// The paper in a printer's device context; nothing when it says nothing.
printer_media media_of(HDC dc);

// Turns a printer's settings to its smallest sheet that holds a page of
// that size, across when the page is wider than high; to a sheet of the
// page's own size when none does. False when there is nothing left to try.
bool fit_paper(DEVMODEW& mode, const page_paper& size, const std::wstring& device,
               const std::wstring& port);

// Fills the page on the printer's own dots, a narrow bar n whole dots and
// a wide one round(ratio × n), as one document; false when the printer refused it. Sets
// the answer's dots.
bool print_on_dots(HDC printer, const page_content& page, print_answer* answer);

// Starts the order on a new thread. The answer comes back as reply_message
// with the serial in wParam and a new print_answer* in lParam, which the
// receiver deletes. False if no thread could be started (the order is
// released).
bool start_print(print_order* order);

// The command line's print: the order on a thread of its own, waited for
// at most `seconds`, the window's own bound. status::silent when the time
// ran out; the job is then left to the process's end.
print_answer print_and_wait(print_order* order, int seconds);
