#include "qt/print_job.h"

#include "qt/symbol_files.h"

#include "formats/printed_page_pdf.h"
#include "messages/label_messages.h"
#include "messages/messages.h"
#include "messages/texts.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <functional>
#include <optional>
#include <utility>

namespace print_job {

namespace {

std::atomic<int> running{0};

struct counted {
  counted() { ++running; }
  ~counted() { --running; }
  counted(const counted&) = delete;
  counted& operator=(const counted&) = delete;
};

using clock = std::chrono::steady_clock;

// libcups asks this each time a wait on the server runs out: go on
// waiting until the job's own time is up.
struct deadline {
  clock::time_point until;
  bool expired = false;
  int left_ms() const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - clock::now());
    return int(std::max<long long>(1, ms.count()));
  }
};

int keep_waiting(http_t*, void* data) {
  auto* d = static_cast<deadline*>(data);
  if (clock::now() < d->until)
    return 1;
  d->expired = true;
  return 0;
}

// The destination's default resolution, in dots per inch; 0 when unknown.
void resolution_of(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int* x, int* y) {
  *x = *y = 0;
  if (!info)
    return;
  ipp_attribute_t* attr = cupsFindDestDefault(http, dest, info, "printer-resolution");
  if (!attr || ippGetValueTag(attr) != IPP_TAG_RESOLUTION)
    return;
  int yres = 0;
  ipp_res_t units = IPP_RES_PER_INCH;
  int xres = ippGetResolution(attr, 0, &yres, &units);
  if (units == IPP_RES_PER_CM) {
    xres = int(xres * 2.54 + 0.5);
    yres = int(yres * 2.54 + 0.5);
  }
  if (xres > 0 && yres > 0) {
    *x = xres;
    *y = yres;
  }
}

// The destination's default media ("media-default", as the queue's PPD
// or the printer sets it); nothing when it says nothing.
// cupsGetDestMediaDefault and cupsGetDestMediaByName are no help here: they
// gave a Zebra queue of 4 x 2 in labels 1.25 x 0.25 in and 209.9 x 25.4 mm,
// and a cups-pdf queue of A4 Letter; the size is read from the name.
// A queue whose PPD names one size twice (cups-pdf's Letter and AnsiA) has
// an empty media-default; its media-col-default still gives the size.
printer_media media_of(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
  if (!info)
    return {};
  ipp_attribute_t* attr = cupsFindDestDefault(http, dest, info, CUPS_MEDIA);
  const char* name = attr ? ippGetString(attr, 0, nullptr) : nullptr;
  if (name && *name) {
    pwg_media_t* pwg = pwgMediaForPWG(name);
    if (!pwg)
      pwg = pwgMediaForPPD(name);
    if (!pwg)
      pwg = pwgMediaForLegacy(name);
    if (pwg)
      return media_of_hundredths(pwg->width, pwg->length);
  }
  ipp_attribute_t* col = cupsFindDestDefault(http, dest, info, "media-col");
  ipp_t* size = nullptr;
  if (col && ippGetValueTag(col) == IPP_TAG_BEGIN_COLLECTION)
    if (ipp_attribute_t* s =
            ippFindAttribute(ippGetCollection(col, 0), "media-size", IPP_TAG_BEGIN_COLLECTION))
      size = ippGetCollection(s, 0);
  ipp_attribute_t* x = size ? ippFindAttribute(size, "x-dimension", IPP_TAG_INTEGER) : nullptr;
  ipp_attribute_t* y = size ? ippFindAttribute(size, "y-dimension", IPP_TAG_INTEGER) : nullptr;
  return x && y ? media_of_hundredths(ippGetInteger(x, 0), ippGetInteger(y, 0)) : printer_media{};
}

// What the look-up of a destination was after.
enum class looking_for { nothing, default_printer, named_printer };

// The environment variable that names the default printer for this user,
// as libcups reads it: LPDEST, else PRINTER unless it is the plain "lp".
std::pair<std::string, std::string> default_by_variable() {
  if (const char* v = std::getenv("LPDEST"); v && *v)
    return {"LPDEST", v};
  if (const char* v = std::getenv("PRINTER"); v && *v && std::strcmp(v, "lp") != 0)
    return {"PRINTER", v};
  return {};
}

// The service's words for a refusal, as far as we know them.
print_refusal refusal_of(ipp_status_t status) {
  switch (status) {
  case IPP_STATUS_ERROR_NOT_FOUND:
    return print_refusal::not_found;
  case IPP_STATUS_ERROR_FORBIDDEN:
  case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    return print_refusal::user_not_allowed;
  case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
  case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
    return print_refusal::needs_login;
  case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
    return print_refusal::format_unsupported;
  default:
    return print_refusal::unknown;
  }
}

// The service's answer when a request did not go through.
print_result failure(const deadline& d, const std::string& printer, looking_for what) {
  print_result r;
  r.printer = printer;
  const ipp_status_t status = cupsLastError();
  const char* words = cupsLastErrorString();
  const bool not_there = status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND;
  if (d.expired) {
    r.what = print_result::status::service_silent;
  } else if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
    r.what = print_result::status::service_unreachable;
  } else if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
    r.what = print_result::status::not_accepting;
  } else if (what == looking_for::named_printer && not_there) {
    r.what = print_result::status::no_such_printer;
  } else if (what == looking_for::default_printer && not_there) {
    // A default asked for by the environment is a printer by name.
    const auto [variable, name] = default_by_variable();
    r.what = name.empty() ? print_result::status::no_default_printer
                          : print_result::status::no_such_printer;
    r.printer = name;
    r.named_by = variable;
  } else {
    r.what = print_result::status::refused;
    r.refusal = refusal_of(status);
    r.reason = words ? words : "";
  }
  return r;
}

// A connection of our own to the print service, so that every request on
// it has our deadline; null, with the answer in *r, when there is none.
http_t* connect(deadline& d, print_result* r) {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              d.left_ms(), nullptr);
  if (!http) {
    r->what = clock::now() >= d.until ? print_result::status::service_silent
                                      : print_result::status::service_unreachable;
    return nullptr;
  }
  httpSetTimeout(http, 0.25, keep_waiting, &d);
  return http;
}

// Asks the service for a queue by name on our connection; the answer's
// status is then cupsLastError(). cupsGetNamedDest, on a name the service
// does not know, goes on looking for it on the network over connections of
// its own, outside our deadline (minutes against a silent service).
bool printer_known(http_t* http, const std::string& name) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", name.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "printer-name");
  ipp_t* answer = cupsDoRequest(http, request, "/");
  const bool known = answer && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
  ippDelete(answer);
  return known;
}

// A sheet of that size asked of the queue, in points rounded up so that
// nothing is cut.
std::string sheet_media(const page_paper& sheet) {
  const auto points = [](int twips) { return std::to_string((twips + 19) / 20); };
  return "Custom." + points(sheet.width) + "x" + points(sheet.height);
}

// CUPS takes a page larger than its queue's paper only when the job asks
// for a sheet of that size; otherwise it shrinks the page to its paper.
// A queue that says its paper is asked for a sheet only when the paper
// does not hold it; one that does not say it is asked as it always was,
// for the sheet itself unless it lies within A4 across, which the queue
// turns onto its own A4.
std::string media_asked(const page_paper& sheet, const printer_media& media) {
  if (media.known())
    return media_holds(media, sheet) ? std::string() : sheet_media(sheet);
  if (sheet.width <= paper::a4_across.width && sheet.height <= paper::a4_across.height)
    return {};
  return sheet_media(sheet);
}

// A document made for the queue as the service found it: its name, its
// dots and its media. refuse, when given, looks at the queue before any job
// is created: a result it gives is the answer, and nothing is printed.
struct queue_document {
  std::function<void(const std::string& printer, int dpi_x, int dpi_y, const printer_media& media,
                     const byte_sink& out)>
      make;
  std::function<std::optional<print_result>(const printer_media& media, int dpi_x, int dpi_y)>
      refuse;
  // The media the job asks for, given the queue's: empty for the queue's
  // own. Unset: the one the target asks for.
  std::function<std::string(const printer_media& media)> media_asked;
};

queue_document for_any_media(const document_maker& make) {
  queue_document document;
  document.make = [make](const std::string& printer, int dpi_x, int dpi_y, const printer_media&,
                         const byte_sink& out) { make(printer, dpi_x, dpi_y, out); };
  return document;
}

print_result to_file(const queue_document& document, const print_target& target) {
  print_result r;
  // No printer's dots to snap to: true size, as a PDF viewer shows it.
  std::string pdf;
  document.make(std::string(), 0, 0, {}, [&pdf](std::string_view bytes) { pdf += bytes; });
  // Written as exports are: a failed write leaves no partial file.
  if (!symbol_files::write(QString::fromStdString(target.file),
                           QByteArray(pdf.data(), qsizetype(pdf.size())))
           .empty())
    r.what = print_result::status::failed;
  return r;
}

// The document made into the request as it comes; each block the service
// takes starts the wait for its answer afresh.
bool send_document(const queue_document& document, const std::string& printer, int dpi_x, int dpi_y,
                   const printer_media& media, http_t* http, deadline& d, int seconds) {
  bool sent = true;
  document.make(printer, dpi_x, dpi_y, media, [&](std::string_view bytes) {
    if (!sent || bytes.empty())
      return;
    sent = cupsWriteRequestData(http, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
    if (sent)
      d.until = clock::now() + std::chrono::seconds(seconds);
  });
  return sent;
}

print_result to_queue(const queue_document& document, const print_target& target, int seconds) {
  deadline d{clock::now() + std::chrono::seconds(seconds)};
  print_result unreached;
  unreached.printer = target.printer;
  http_t* http = connect(d, &unreached);
  if (!http)
    return unreached;

  // The look-up of the printer, by name or the default, is the first
  // request on the connection, within the same deadline.
  const bool by_default = target.printer.empty();
  cups_dest_t* dest = nullptr;
  if (by_default || printer_known(http, target.printer))
    dest = cupsGetNamedDest(http, by_default ? nullptr : target.printer.c_str(), nullptr);
  if (!dest) {
    print_result r = failure(
        d, target.printer, by_default ? looking_for::default_printer : looking_for::named_printer);
    httpClose(http);
    return r;
  }
  const std::string name = dest->name;
  cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
  print_result r;
  r.printer = name;
  if (!info) {
    r = failure(d, name, looking_for::nothing);
  } else {
    resolution_of(http, dest, info, &r.dpi_x, &r.dpi_y);
    r.media = media_of(http, dest, info);
    if (document.refuse)
      if (std::optional<print_result> no = document.refuse(r.media, r.dpi_x, r.dpi_y)) {
        no->printer = name;
        no->dpi_x = r.dpi_x;
        no->dpi_y = r.dpi_y;
        cupsFreeDestInfo(info);
        cupsFreeDests(1, dest);
        httpClose(http);
        return *no;
      }
    const std::string job_title = QString::fromUtf16(texts::caption).toStdString();
    int options_count = 0;
    cups_option_t* options = nullptr;
    if (target.copies > 1)
      options_count = cupsAddOption(CUPS_COPIES, std::to_string(target.copies).c_str(),
                                    options_count, &options);
    const std::string media_name =
        document.media_asked ? document.media_asked(r.media) : target.media;
    if (!media_name.empty())
      options_count = cupsAddOption(CUPS_MEDIA, media_name.c_str(), options_count, &options);
    // A sheet's labels stand where its maker put them: never fitted.
    if (target.unscaled)
      options_count = cupsAddOption("print-scaling", "none", options_count, &options);
    int job = 0;
    const printer_media media = r.media;
    if (cupsCreateDestJob(http, dest, info, &job, job_title.c_str(), options_count, options) !=
        IPP_STATUS_OK) {
      const int x = r.dpi_x, y = r.dpi_y;
      r = failure(d, name, looking_for::nothing);
      r.dpi_x = x;
      r.dpi_y = y;
      r.media = media;
    } else if (cupsStartDestDocument(http, dest, info, job, job_title.c_str(), CUPS_FORMAT_PDF, 0,
                                     nullptr, 1) != HTTP_STATUS_CONTINUE ||
               !send_document(document, name, r.dpi_x, r.dpi_y, r.media, http, d, seconds) ||
               cupsFinishDestDocument(http, dest, info) != IPP_STATUS_OK) {
      const int x = r.dpi_x, y = r.dpi_y;
      r = failure(d, name, looking_for::nothing);
      r.dpi_x = x;
      r.dpi_y = y;
      r.media = media;
      r.job_id = job;
    } else {
      r.job_id = job;
    }
    cupsFreeOptions(options_count, options);
    cupsFreeDestInfo(info);
  }
  cupsFreeDests(1, dest);
  httpClose(http);
  return r;
}

} // namespace

print_result submit(const page_content& page, const print_target& target, int seconds) {
  // A label printer gets the symbol alone on its label; any other printer
  // the page on its own paper, A4 as it has always been.
  const auto on_paper = [&page](const printer_media& media) {
    page_content on = page;
    on.paper = paper_on_media(page.size, media);
    return on;
  };
  queue_document document;
  document.media_asked = [&](const printer_media& media) -> std::string {
    if (media.label())
      return {};
    if (!target.media.empty())
      return target.media;
    return media_asked(on_paper(media).paper, media);
  };
  document.refuse = [&page](const printer_media& media, int dpi_x,
                            int dpi_y) -> std::optional<print_result> {
    if (!media.label())
      return std::nullopt;
    const label_fit fit = page_on_label(page, media, dpi_x, dpi_y);
    if (fit.page)
      return std::nullopt;
    print_result r;
    r.what = print_result::status::wider_than_label;
    r.media = media;
    r.needed = fit.needed;
    return r;
  };
  document.make = [&page, on_paper](const std::string&, int dpi_x, int dpi_y,
                                    const printer_media& media, const byte_sink& out) {
    const std::optional<page_content> label =
        media.label() ? page_on_label(page, media, dpi_x, dpi_y).page : std::nullopt;
    out(printed_page_pdf(label ? *label : on_paper(media), dpi_x, dpi_y));
  };
  const counted now_running;
  if (!target.file.empty())
    return to_file(document, target);
  print_result r = to_queue(document, target, seconds);
  r.on_a4_unasked = r.what == print_result::status::printed && !r.media.known();
  return r;
}

print_result submit_document(const document_maker& make, const print_target& target, int seconds) {
  const counted now_running;
  return target.file.empty() ? to_queue(for_any_media(make), target, seconds)
                             : to_file(for_any_media(make), target);
}

print_result submit_on_media(const media_document_maker& make, const print_target& target,
                             int seconds) {
  queue_document document;
  document.make = make;
  document.media_asked = [](const printer_media&) { return std::string(); };
  document.refuse = [](const printer_media& media, int, int) -> std::optional<print_result> {
    if (media.known())
      return std::nullopt;
    print_result r;
    r.what = print_result::status::media_unknown;
    return r;
  };
  const counted now_running;
  // A file has no media: nothing to lay the roll on.
  if (!target.file.empty()) {
    print_result r;
    r.what = print_result::status::media_unknown;
    return r;
  }
  return to_queue(document, target, seconds);
}

print_result find_printer(const std::string& printer, int seconds) {
  deadline d{clock::now() + std::chrono::seconds(seconds)};
  print_result r;
  r.printer = printer;
  http_t* http = connect(d, &r);
  if (!http)
    return r;
  const bool by_default = printer.empty();
  cups_dest_t* dest = nullptr;
  if (by_default || printer_known(http, printer))
    dest = cupsGetNamedDest(http, by_default ? nullptr : printer.c_str(), nullptr);
  if (!dest) {
    r = failure(d, printer, by_default ? looking_for::default_printer : looking_for::named_printer);
  } else {
    r.printer = dest->name;
    if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest)) {
      resolution_of(http, dest, info, &r.dpi_x, &r.dpi_y);
      r.media = media_of(http, dest, info);
      cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
  }
  httpClose(http);
  return r;
}

print_result ask_service(int seconds) {
  const counted now_running;
  deadline d{clock::now() + std::chrono::seconds(seconds)};
  print_result r;
  http_t* http = connect(d, &r);
  if (!http)
    return r;
  // One short question, the default printer: a service that answers it
  // (even with "none") answers the dialog's questions too.
  ippDelete(cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
  const ipp_status_t status = cupsLastError();
  if (d.expired)
    r.what = print_result::status::service_silent;
  else if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
    r.what = print_result::status::service_unreachable;
  httpClose(http);
  return r;
}

int in_flight() { return running; }

} // namespace print_job
