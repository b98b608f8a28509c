#pragma once

#include "formats/byte_sink.h"
#include "model/label_media.h"
#include "model/print_answer.h"
#include "model/printed_page.h"
#include "qt/print_result.h"

#include <functional>
#include <string>
#include <vector>

// Where a page goes: a print queue, or a PDF file when the print dialog's
// "print to file" is chosen.
struct print_target {
  std::string printer; // empty: the system's default queue
  int copies = 1;
  std::string file; // a PDF file instead of a queue
  // The paper the document is made for ("A4", "Letter"), asked of the
  // queue as it is, unscaled; empty: the queue's own.
  std::string media;
  // Printed at its size, never fitted to the paper (a sheet of labels).
  bool unscaled = false;
  // Made on the queue's own media once it is known (a roll of the
  // printer's labels); a queue that does not say it gets nothing.
  bool own_media = false;
  bool operator==(const print_target&) const = default;
};

// One print job through CUPS: the printer's resolution asked afresh, the
// page rendered on its whole dots as a vector PDF, the job created, sent
// and its answer read. Used by the window and usable without it.
namespace print_job {

inline constexpr int answer_seconds = print_answer_seconds;

// Blocks until the service answers or the time is up: call it off the GUI
// thread.
print_result submit(const page_content& page, const print_target& target,
                    int seconds = answer_seconds);

// Whether the print service answers at all within the bound, as a print
// would find out: what "Stampa su…" asks before the system's dialog, which
// would wait on it on the GUI thread. printed when it answers (whether or
// not it has printers); service_unreachable or service_silent when not.
// Blocks: call it off the GUI thread.
print_result ask_service(int seconds = answer_seconds);
// What a job sends, made once the queue and its resolution are known: the
// queue's name as the service found it, its dots (0 when unknown, and for
// a file), and where the PDF's bytes go as they are made.
using document_maker =
    std::function<void(const std::string& printer, int dpi_x, int dpi_y, const byte_sink& out)>;

// The same for any document: a sheet of labels, its test page. Its bytes
// go to the service as they are made; the wait for an answer runs from the
// last of them.
print_result submit_document(const document_maker& make, const print_target& target,
                             int seconds = answer_seconds);

// A document made for the queue's own media too: a roll of the printer's
// labels, one a page of the media's size. A queue that does not say its
// media gets no job (media_unknown).
using media_document_maker = std::function<void(const std::string& printer, int dpi_x, int dpi_y,
                                                const printer_media& media, const byte_sink& out)>;
print_result submit_on_media(const media_document_maker& make, const print_target& target,
                             int seconds = answer_seconds);

// The queue a job would go to (the default one when none is named) and its
// resolution, without printing: what the labels dialog shows. Blocks as
// submit does.
print_result find_printer(const std::string& printer, int seconds = answer_seconds);

// Submissions running now, in any thread.
int in_flight();

} // namespace print_job
