/*
 * Does for the command line what needs Windows: reading lists, writing files, image encoding and
 * decoding, worker threads, printing and console output. Paths and printer names come in as UTF-8
 * and are turned into UTF-16 before the system sees them. COM is set up per thread, by the
 * constructor for the calling thread and by run_job for each worker, because image work may run on
 * either. Label and test pages go through the same steps: find the printer's name, open a device
 * context, draw, delete the context; an empty text means success.
 */
#include "win32/platform_commands.h"

#include "messages/messages.h"
#include "messages/texts.h"
#include "model/custom_sheet.h"
#include "model/print_answer.h"
#include "model/utf8.h"
#include "win32/gdi_color.h"
#include "win32/interrupt_signals.h"
#include "win32/label_printing.h"
#include "win32/print_worker.h"
#include "win32/symbol_files.h"
#include "win32/user_locale.h"
#include "win32/wic_scan.h"
#include "win32/windows_names.h"

#include <objbase.h>
#include <vector>
#include <windows.h>
#include <winspool.h>

namespace {

// Copied unit by unit: wchar_t has 16 bits on Windows, so surrogate pairs come through unchanged.
std::wstring wide(const std::string& name) {
  const std::u16string s = utf8::names(name);
  return {s.begin(), s.end()};
}

// A list read a piece at a time: a file, or standard input (a pipe ends
// with ERROR_BROKEN_PIPE, which is its end, not a failure).
class handle_source : public byte_source {
public:
  // owned decides whether the destructor closes the handle: a file opened here is closed, the
  // process's standard input is not.
  handle_source(HANDLE h, bool owned) : h_(h), owned_(owned) {}
  ~handle_source() override {
    if (owned_)
      CloseHandle(h_);
  }
  handle_source(const handle_source&) = delete;
  handle_source& operator=(const handle_source&) = delete;
  std::size_t read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    // At most 1 MiB a call, so a read may return less than was asked for before the end. The cap
    // comes before the cast: a 64-bit size of 4 GiB cut to a DWORD would be 0 and look like the
    // end.
    const DWORD ask = size > (1u << 20) ? (1u << 20) : DWORD(size);
    if (!ReadFile(h_, buffer, ask, &got, nullptr)) {
      // Both the end and an error return 0; failed() tells them apart.
      failed_ = GetLastError() != ERROR_BROKEN_PIPE;
      return 0;
    }
    return got;
  }
  bool failed() const override { return failed_; }

private:
  HANDLE h_;
  bool owned_;
  bool failed_ = false;
};

// A printer's device context with its settings and the copies asked for,
// on a sheet's paper when one is given.
HDC printer_dc(const std::wstring& name, int copies, const label_template* sheet = nullptr) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &printer, nullptr))
    return nullptr;
  HDC dc = nullptr;
  auto* device = const_cast<wchar_t*>(name.c_str());
  // Asked without a buffer, the driver returns the bytes it needs. That can be more than
  // sizeof(DEVMODEW), since private driver data follows the public part, hence the byte buffer.
  const LONG size = DocumentPropertiesW(nullptr, printer, device, nullptr, nullptr, 0);
  if (size > 0) {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(size));
    auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
    if (DocumentPropertiesW(nullptr, printer, device, mode, nullptr, DM_OUT_BUFFER) == IDOK) {
      mode->dmCopies = static_cast<short>(copies);
      // The driver heeds a member only when its bit in dmFields is set.
      mode->dmFields |= DM_COPIES;
      if (copies > 1) {
        mode->dmCollate = DMCOLLATE_TRUE;
        mode->dmFields |= DM_COLLATE;
      }
      if (sheet)
        ask_paper(*mode, *sheet);
      // The same buffer goes in and out, so the driver can reconcile the changed members with its
      // own data before the context is made.
      DocumentPropertiesW(nullptr, printer, device, mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
      dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, mode);
    }
  }
  // Reached when the settings could not be read or the context was refused with them: the
  // printer's defaults serve, without the copies and paper set above.
  if (!dc)
    dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
  ClosePrinter(printer);
  return dc;
}

// The printer by its name, or the default one.
std::wstring printer_named(const std::string& printer) {
  std::wstring name = wide(printer);
  if (name.empty()) {
    DWORD size = 0;
    // This call only finds the length, terminator included. It stays 0 when there is no default
    // printer, and the empty name returned then is what callers report as no printer.
    GetDefaultPrinterW(nullptr, &size);
    std::vector<wchar_t> buf(size + 1, L'\0');
    if (size == 0 || !GetDefaultPrinterW(buf.data(), &size))
      return {};
    name = buf.data();
  }
  return name;
}

} // namespace

platform_commands::platform_commands() {
  // COM once for the whole run: PNG files go through WIC.
  com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

// Each successful CoInitializeEx needs one CoUninitialize on the same thread, and a failed one
// needs none; com_ remembers which it was.
platform_commands::~platform_commands() {
  if (com_)
    CoUninitialize();
}

std::u16string platform_commands::upper(const std::u16string& text) {
  return upper_by_user_locale(text);
}

std::unique_ptr<byte_source> platform_commands::open_list(const std::string& path,
                                                          read_problem& why) {
  if (path == "-") {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    // Null means the process has no standard input, INVALID_HANDLE_VALUE that the call failed. why
    // stays as the caller set it.
    if (!in || in == INVALID_HANDLE_VALUE)
      return nullptr;
    return std::make_unique<handle_source>(in, false);
  }
  // Refused as a file written would be: a device's name would read the
  // device (a serial port waits for ever).
  const std::u16string name = utf8::names(path);
  if (windows_names::reserved(name) || windows_names::too_long(name)) {
    why = windows_names::reserved(name) ? read_problem::reserved_name : read_problem::name_too_long;
    return nullptr;
  }
  const std::wstring file = wide(path);
  // Looked at before opening: CreateFileW refuses a folder with access denied, which below would
  // be reported as no_permission.
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    why = read_problem::folder;
    return nullptr;
  }
  HANDLE f = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) {
    // Read straight after the failure, before another call can replace it.
    const DWORD error = GetLastError();
    why = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                  error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH
              ? read_problem::missing
          : error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION
              ? read_problem::no_permission
          : error == ERROR_FILENAME_EXCED_RANGE ? read_problem::name_too_long
                                                : read_problem::other;
    return nullptr;
  }
  return std::make_unique<handle_source>(f, true);
}

std::u16string platform_commands::write_file(const std::string& path, const std::string& bytes,
                                             bool durable) {
  return write_bytes(utf8::names(path), {bytes.begin(), bytes.end()}, durable);
}

std::unique_ptr<file_sink> platform_commands::open_file(const std::string& path) {
  return streamed_file_at(utf8::names(path));
}

std::string platform_commands::image_bytes(file_format format, const symbol_drawing& symbol,
                                           int dpi) {
  const std::vector<unsigned char> bytes = symbol_file_bytes(symbol, format, dpi);
  return {bytes.begin(), bytes.end()};
}

int platform_commands::processors() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const DWORD n = info.dwNumberOfProcessors;
  // Held between 1 and 256, so a caller can use it as a number of workers without checking for 0.
  return n == 0 ? 1 : n > 256 ? 256 : int(n);
}

namespace {

// Borrows the function: in_parallel keeps it alive by waiting for the threads before it returns.
struct job {
  const std::function<void(int)>* work;
  int worker;
};

DWORD WINAPI run_job(void* p) {
  const job* j = static_cast<const job*>(p);
  // COM on this thread too: PNG files go through WIC.
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  (*j->work)(j->worker);
  if (com)
    CoUninitialize();
  return 0;
}

// No std::mutex either: the system's lock and condition (Vista and later).
class system_lock : public job_lock {
public:
  void lock() override { AcquireSRWLockExclusive(&lock_); }
  void unlock() override { ReleaseSRWLockExclusive(&lock_); }
  // The caller must hold the lock: the call releases it while asleep and takes it again before
  // returning. Wake-ups can be spurious, so the condition waited for has to be tested again in a
  // loop.
  void wait() override { SleepConditionVariableSRW(&turn_, &lock_, INFINITE, 0); }
  void wake_all() override { WakeAllConditionVariable(&turn_); }

private:
  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE turn_ = CONDITION_VARIABLE_INIT;
};

} // namespace

// No std::thread with this tool chain's thread model: the system's threads.
void platform_commands::in_parallel(int jobs, const std::function<void(int worker)>& work) {
  // Sized once and never grown, because each thread gets the address of its element. With 4 jobs
  // there are 3 elements, for workers 1 to 3; the calling thread is worker 0.
  std::vector<job> each(std::size_t(jobs > 1 ? jobs - 1 : 0));
  std::vector<HANDLE> threads;
  for (int worker = 1; worker < jobs; ++worker) {
    each[std::size_t(worker - 1)] = {&work, worker};
    // A thread not made leaves its lines to the others.
    if (const HANDLE h =
            CreateThread(nullptr, 0, run_job, &each[std::size_t(worker - 1)], 0, nullptr))
      threads.push_back(h);
  }
  // Runs whatever jobs is and even if no thread could be made, so the work gets at least one
  // worker.
  work(0);
  // One at a time: WaitForMultipleObjects takes at most 64.
  for (const HANDLE h : threads) {
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
  }
}

bool platform_commands::decode_image(const std::string& bytes, grey_image& image) {
  return decode_scan(bytes, image);
}

std::shared_ptr<job_lock> platform_commands::lock_for_jobs() {
  return std::make_shared<system_lock>();
}

page_colors platform_commands::colours() {
  return {from_colorref(GetSysColor(COLOR_MENU)), from_colorref(GetSysColor(COLOR_WINDOW))};
}

std::u16string platform_commands::print(const page_content& page, const std::string& printer,
                                        int copies) {
  // The window's own job on its own thread, waited for within its bound.
  auto* order = new print_order{};
  order->page = page;
  order->printer = utf8::names(printer);
  order->copies = copies;
  // The order is complete before it is handed over and is not touched afterwards: the wait has a
  // bound, so the job may still be running when it ends.
  const print_answer answer = print_and_wait(order, print_answer_seconds);
  if (const std::u16string note = messages::printed_note(answer); !note.empty())
    err(messages::on_command_line(messages::one_line(note)));
  return messages::one_line(messages::not_printed(answer));
}

std::u16string platform_commands::print_labels(const label_run& run, const calibration& shift,
                                               const std::string& printer, const page_seen& seen) {
  const std::wstring name = printer_named(printer);
  if (name.empty())
    return messages::one_line(messages::no_printer());
  // The printer's own roll: its labels the size of the paper it holds.
  const bool own_roll = run.sheet.roll && run.sheet.label_width <= 0;
  // For the printer's own roll no paper is asked for, so the context keeps the printer's paper
  // setting, which media_of then reads.
  const HDC dc = printer_dc(name, 1, own_roll ? nullptr : &run.sheet);
  if (!dc)
    return printer.empty() ? messages::one_line(messages::no_printer())
                           : messages::printer_unknown(utf8::names(printer));
  print_answer answer;
  // A copy, since run is const and the own roll's sheet has to be replaced by the one worked out
  // from the printer.
  label_run on = run;
  if (own_roll) {
    const std::optional<label_template> roll = printer_roll_on(media_of(dc));
    if (!roll) {
      DeleteDC(dc);
      answer.what = print_outcome::status::media_unknown;
      answer.printer = reinterpret_cast<const char16_t*>(name.c_str());
      return messages::one_line(messages::not_printed(answer));
    }
    on.sheet = *roll;
  }
  const bool printed = print_labels_on_dots(dc, on, shift, seen, &answer);
  DeleteDC(dc);
  return printed ? std::u16string() : messages::one_line(messages::print_failed());
}

std::u16string platform_commands::print_test_page(const label_template& sheet,
                                                  const calibration& shift,
                                                  const std::string& printer) {
  const std::wstring name = printer_named(printer);
  if (name.empty())
    return messages::one_line(messages::no_printer());
  const HDC dc = printer_dc(name, 1, &sheet);
  // name is filled in for the default printer too, so the message depends on printer: empty gives
  // no_printer, a given name printer_unknown.
  if (!dc)
    return printer.empty() ? messages::one_line(messages::no_printer())
                           : messages::printer_unknown(utf8::names(printer));
  print_answer answer;
  const bool printed = print_test_page_on_dots(dc, sheet, shift, &answer);
  DeleteDC(dc);
  return printed ? std::u16string() : messages::one_line(messages::print_failed());
}

// The leading :: picks the free function; without it the method would call itself without end.
void platform_commands::catch_interruptions() { ::catch_interruptions(); }

bool platform_commands::out(const std::u16string& text) { return console_.out(text); }

void platform_commands::err(const std::u16string& line) { console_.err(line); }

std::u16string platform_commands::formats() const { return texts::formats_win32; }
