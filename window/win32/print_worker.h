#pragma once

#include "printed_page.h"

#include <string>
#include <vector>
#include <windows.h>

// A print job on a thread of its own: finding the printer and the GDI
// calls may wait on the spooler, and the window must keep painting.
struct print_order {
  std::vector<page_rect> page;
  // The print dialog's choice, owned by the order; null: the default printer.
  HGLOBAL devmode = nullptr;
  HGLOBAL devnames = nullptr;
  HWND reply_to = nullptr;
  UINT reply_message = 0;
  unsigned serial = 0;
};

struct print_answer {
  enum class status { printed, no_default_printer, failed };
  status what = status::printed;
  std::u16string printer; // the device's name
  int dpi_x = 0, dpi_y = 0;
};

// Starts the order on a new thread. The answer comes back as reply_message
// with the serial in wParam and a new print_answer* in lParam, which the
// receiver deletes. False if no thread could be started (the order is
// released).
bool start_print(print_order* order);
