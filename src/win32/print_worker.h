#pragma once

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
  // The print dialog's choice, owned by the order; null: the default printer.
  HGLOBAL devmode = nullptr;
  HGLOBAL devnames = nullptr;
  HWND reply_to = nullptr;
  UINT reply_message = 0;
  unsigned serial = 0;
  // Prints a document of its own in place of the page (a sheet of labels),
  // once the printer's device context and name are known; false when the
  // printer refused it.
  std::function<bool(HDC printer, const print_order& order, print_answer* answer)> paint;
};

struct print_answer {
  enum class status { printed, no_default_printer, failed };
  status what = status::printed;
  std::u16string printer; // the device's name
  int dpi_x = 0, dpi_y = 0;
};

// Fills the page on the printer's own dots, a narrow bar n whole dots and
// a wide one 2n, as one document; false when the printer refused it. Sets
// the answer's dots. The worker's job, and the command line's.
bool print_on_dots(HDC printer, const page_content& page, print_answer* answer);

// Starts the order on a new thread. The answer comes back as reply_message
// with the serial in wParam and a new print_answer* in lParam, which the
// receiver deletes. False if no thread could be started (the order is
// released).
bool start_print(print_order* order);
