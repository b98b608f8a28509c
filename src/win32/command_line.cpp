#include "win32/command_line.h"

#include "cli/batch.h"
#include "cli/command_request.h"
#include "code39/drawsymbol.h"
#include "code39/patterns.h"
#include "formats/symbol_bitmap.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/kept_drawing.h"
#include "model/symbol_options.h"
#include "win32/console.h"
#include "win32/interrupt_signals.h"
#include "win32/picture_box.h"
#include "win32/print_worker.h"
#include "win32/symbol_files.h"
#include "win32/user_locale.h"

#include <objbase.h>
#include <optional>
#include <windows.h>
#include <winspool.h>

namespace {

struct options {
  command_request request;
  bool help = false, version = false;
  // --check and --hri: the window's Opzioni, for this run only.
  symbol_options symbol;
};

bool takes_value(const std::u16string& name) {
  return name == u"--export" || name == u"--batch" || name == u"--printer" || name == u"--dpi" ||
         name == u"--copies";
}

std::optional<std::u16string>* value_slot(options& o, const std::u16string& name) {
  if (name == u"--export")
    return &o.request.export_to;
  if (name == u"--batch")
    return &o.request.batch;
  if (name == u"--printer")
    return &o.request.printer;
  if (name == u"--dpi")
    return &o.request.dpi;
  return &o.request.copies;
}

// Options as QCommandLineParser reads them on the Qt program: "--name
// value" or "--name=value", texts anywhere, everything after "--" a text.
std::u16string parse(const std::vector<std::u16string>& args, options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::u16string& a = args[i];
    if (a == u"--") {
      o.request.texts.insert(o.request.texts.end(), args.begin() + std::ptrdiff_t(i) + 1,
                             args.end());
      break;
    }
    if (a.size() < 2 || a[0] != u'-') {
      o.request.texts.push_back(a);
      continue;
    }
    const std::size_t eq = a.find(u'=');
    const std::u16string name = a.substr(0, eq);
    if (name == u"--help" || name == u"-h" || name == u"-?") {
      o.help = true;
    } else if (name == u"--version" || name == u"-v") {
      o.version = true;
    } else if (name == u"--print") {
      o.request.print = true;
    } else if (name == u"--check") {
      o.symbol.check_character = true;
    } else if (name == u"--hri") {
      o.symbol.caption = true;
    } else if (takes_value(name)) {
      std::u16string value;
      if (eq != std::u16string::npos)
        value = a.substr(eq + 1);
      else if (i + 1 < args.size())
        value = args[++i];
      else
        return messages::missing_value(name);
      *value_slot(o, name) = value;
      continue;
    } else {
      return messages::unknown_option(name);
    }
    if (eq != std::u16string::npos)
      return messages::unknown_option(a);
  }
  return {};
}

std::wstring wide(const std::u16string& s) { return {s.begin(), s.end()}; }

// The whole of a file, or nothing when it cannot be read.
std::optional<std::string> read_file(const std::u16string& path) {
  HANDLE f = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE)
    return std::nullopt;
  std::string bytes;
  char buf[65536];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(f, buf, sizeof buf, &got, nullptr)) && got > 0)
    bytes.append(buf, got);
  CloseHandle(f);
  if (!ok)
    return std::nullopt;
  return bytes;
}

class runner {
public:
  int run(const std::vector<std::u16string>& args);

private:
  int usage(const std::u16string& what) {
    console_.err(messages::usage_error(what));
    return batch::exit_usage;
  }
  void say(const std::u16string& line) { console_.err(line); }
  int export_one(const options& o, int dpi);
  int export_batch(const options& o, int dpi);
  int print(const options& o, int copies);

  console console_;
};

int runner::run(const std::vector<std::u16string>& args) {
  options o;
  if (const std::u16string problem = parse(args, o); !problem.empty())
    return usage(problem);
  if (o.help) {
    console_.out(messages::usage(texts::formats_win32));
    return batch::exit_written;
  }
  if (o.version) {
    console_.out(texts::version);
    return batch::exit_written;
  }
  const command_plan plan = check_request(o.request, true, texts::formats_win32);
  if (!plan.problem.empty())
    return usage(plan.problem);
  if (o.request.print)
    return print(o, plan.copies);
  return o.request.batch ? export_batch(o, plan.dpi) : export_one(o, plan.dpi);
}

int runner::export_one(const options& o, int dpi) {
  const std::u16string& path = *o.request.export_to;
  const file_format format = format_of(path);
  return batch::export_text(
      o.request.texts.front(), upper_by_user_locale,
      [&](const symbol_drawing& s, std::size_t) { return write_symbol_file(path, format, s, dpi); },
      [&](const std::u16string& line) { say(line); }, o.symbol);
}

int runner::export_batch(const options& o, int dpi) {
  catch_interruptions();
  const std::u16string& pattern = *o.request.export_to;
  const file_format format = format_of(pattern);
  const bool one_pdf = !batch::has_line_number(pattern);
  const std::optional<std::string> list = read_file(*o.request.batch);
  if (!list)
    return usage(messages::list_unreadable(*o.request.batch));
  const std::vector<batch::list_line> lines = batch::read_list(*list);
  const auto sink = [&](const std::u16string& line) { say(line); };
  if (!one_pdf)
    return batch::run_batch(
        lines, upper_by_user_locale,
        [&](const symbol_drawing& s, std::size_t n) {
          return write_symbol_file(batch::file_name(pattern, n), format, s, dpi, false);
        },
        sink, o.symbol);

  return batch::run_batch_into_pdf(
      lines, upper_by_user_locale,
      [&](const std::string& bytes) {
        return write_bytes(pattern, {bytes.begin(), bytes.end()});
      },
      sink, o.symbol);
}

// A printer's device context with its settings and the copies asked for.
HDC printer_dc(const std::wstring& name, int copies) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &printer, nullptr))
    return nullptr;
  HDC dc = nullptr;
  auto* device = const_cast<wchar_t*>(name.c_str());
  const LONG size = DocumentPropertiesW(nullptr, printer, device, nullptr, nullptr, 0);
  if (size > 0) {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(size));
    auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
    if (DocumentPropertiesW(nullptr, printer, device, mode, nullptr, DM_OUT_BUFFER) == IDOK) {
      mode->dmCopies = static_cast<short>(copies);
      mode->dmFields |= DM_COPIES;
      if (copies > 1) {
        mode->dmCollate = DMCOLLATE_TRUE;
        mode->dmFields |= DM_COLLATE;
      }
      DocumentPropertiesW(nullptr, printer, device, mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
      dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, mode);
    }
  }
  if (!dc)
    dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
  ClosePrinter(printer);
  return dc;
}

// Prints as File > Stampa does: the window's picture with the text drawn,
// through the window's own print job.
int runner::print(const options& o, int copies) {
  kept_drawing picture;
  const code39::draw_outcome outcome =
      draw_with_options(picture, o.request.texts.front(), upper_by_user_locale, o.symbol);
  if (!outcome.drawn()) {
    say(messages::on_command_line(messages::refused_in_line(outcome)));
    return batch::exit_failed;
  }
  std::wstring name;
  if (o.request.printer) {
    name = wide(*o.request.printer);
  } else {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    std::vector<wchar_t> buf(size + 1, L'\0');
    if (size == 0 || !GetDefaultPrinterW(buf.data(), &size)) {
      say(messages::on_command_line(messages::one_line(messages::no_printer())));
      return batch::exit_failed;
    }
    name = buf.data();
  }
  const HDC dc = printer_dc(name, copies);
  if (!dc) {
    say(messages::on_command_line(o.request.printer ? messages::printer_unknown(*o.request.printer)
                                                    : messages::one_line(messages::no_printer())));
    return batch::exit_failed;
  }
  const page_colors colors{from_colorref(GetSysColor(COLOR_MENU)),
                           from_colorref(GetSysColor(COLOR_WINDOW))};
  print_answer answer;
  const bool printed = print_on_dots(dc, page_of(picture, colors), &answer);
  DeleteDC(dc);
  if (!printed) {
    say(messages::on_command_line(messages::one_line(messages::print_failed())));
    return batch::exit_failed;
  }
  return batch::exit_written;
}

} // namespace

int run_command_line(const std::vector<std::u16string>& args) {
  code39::loadpatterns();
  // COM once for the whole run: PNG files go through WIC.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int status = runner().run(args);
  if (SUCCEEDED(com))
    CoUninitialize();
  return status;
}
