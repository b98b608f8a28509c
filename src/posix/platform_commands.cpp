/*
 * Joins the command runner to files, streams and threads on POSIX without Qt. A list comes in
 * through open_list as a byte_source that the caller reads to its end and then asks for failure;
 * results leave through named_files, and messages through put, which encodes and flushes them.
 * Work that needs the window's program is declined by value: image_bytes returns an empty string,
 * and the print calls a message naming quendle-window.
 */
#include "posix/platform_commands.h"

#include "formats/png.h"
#include "formats/raster.h"
#include "formats/symbol_bitmap.h"
#include "messages/messages.h"
#include "messages/texts.h"
#include "model/utf8.h"
#include "posix/interrupt_signals.h"
#include "posix/lazy_scans.h"
#include "posix/locale_casing.h"
#include "posix/named_files.h"
#include "posix/thread_lock.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The flush makes a full disk or a closed pipe show in this call's result instead of at exit, when
// nobody could report it.
bool put(std::FILE* f, const std::u16string& text) {
  const std::string bytes = utf8::encode(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
}

// A list read a piece at a time.
class file_source : public byte_source {
public:
  file_source(std::FILE* f, bool owned) : f_(f), owned_(owned) {}
  ~file_source() override {
    if (owned_)
      std::fclose(f_);
  }
  // A copy would close the same FILE a second time.
  file_source(const file_source&) = delete;
  file_source& operator=(const file_source&) = delete;
  // Zero means the end or an error alike; failed tells them apart afterwards.
  std::size_t read(char* buffer, std::size_t size) override {
    return std::fread(buffer, 1, size, f_);
  }
  bool failed() const override { return std::ferror(f_) != 0; }

private:
  std::FILE* f_;
  bool owned_;
};

} // namespace

std::u16string platform_commands::upper(const std::u16string& text) {
  return locale_casing::upper_by_environment(text);
}

// Sets why only when it returns null. Standard input skips the folder test and is never closed
// here, since file_source does not own it.
std::unique_ptr<byte_source> platform_commands::open_list(const std::string& path,
                                                          read_problem& why) {
  // The name's bytes go to the system as they came; "-" is standard input.
  std::FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  struct stat st {};
  // A folder opens for reading here, and fails at its first read.
  if (f && f != stdin && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    f = nullptr;
    // Set after fclose, which may change errno itself; the mapping below then gives
    // read_problem::folder.
    errno = EISDIR;
  }
  if (!f) {
    why = errno == ENOENT || errno == ENOTDIR ? read_problem::missing
          : errno == EISDIR                   ? read_problem::folder
          : errno == EACCES || errno == EPERM ? read_problem::no_permission
          : errno == ENAMETOOLONG             ? read_problem::name_too_long
                                              : read_problem::other;
    return nullptr;
  }
  return std::make_unique<file_source>(f, f != stdin);
}

std::u16string platform_commands::write_file(const std::string& path, const std::string& bytes,
                                             bool durable) {
  return named_files::write(path, bytes,
                            durable ? named_files::flush::each : named_files::flush::none);
}

// No flush is named, so streamed's default, flush::each, applies.
std::unique_ptr<file_sink> platform_commands::open_file(const std::string& path) {
  return named_files::streamed(path);
}

std::string platform_commands::image_bytes(file_format format, const symbol_drawing& symbol,
                                           int dpi) {
  // The line under the bars needs fonts: window_commands draws it.
  if (format != file_format::png || symbol.under_bars)
    return {};
  return png_file(raster_of(bitmap_of(symbol, dpi)), dpi);
}

// The library answers 0 when it cannot tell, which becomes 1; the upper bound turns 300 into 256.
int platform_commands::processors() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : n > 256 ? 256 : int(n);
}

bool platform_commands::draws_in_parallel(file_format format, const symbol_options& symbol) {
  // The text under the bars of a PNG is painted by QPainter with the
  // application's fonts, made on this thread: those images stay on it.
  return !(format == file_format::png && symbol.caption);
}

// Calls work once for each worker number and returns when all calls have ended: jobs of 4 starts
// threads 1, 2 and 3 and runs 0 here, while 1 or less starts none. As fewer threads may start,
// work must share out its lines as it goes and not tie any to a number. It must not throw: an
// exception leaving a thread, or passing threads not yet joined, ends the program.
void platform_commands::in_parallel(int jobs, const std::function<void(int worker)>& work) {
  std::vector<std::thread> threads;
  // Without the catches, a failed start would destroy the vector with threads still joinable, and
  // that calls std::terminate.
  try {
    for (int worker = 1; worker < jobs; ++worker)
      threads.emplace_back(work, worker);
  } catch (const std::system_error&) {
    // Fewer threads than asked: the ones running, and this one, take
    // every line all the same.
  } catch (const std::bad_alloc&) {
    // The same, when memory is short for one more.
  }
  work(0);
  for (std::thread& t : threads)
    t.join();
}

bool platform_commands::decode_image(const std::string& bytes, grey_image& image) {
  return decode_scan_lazily(bytes, image);
}

std::shared_ptr<job_lock> platform_commands::lock_for_jobs() {
  return std::make_shared<thread_lock>();
}

// White for the window's colour and for the picture's background, as there is no palette to ask.
page_colors platform_commands::colours() { return {0xFFFFFFu, 0xFFFFFFu}; }

std::u16string platform_commands::print(const page_content&, const std::string&, int) {
  return messages::window_not_started(u"quendle-window", u"stampa");
}

std::u16string platform_commands::print_labels(const label_run&, const calibration&,
                                               const std::string&, const page_seen&) {
  return messages::window_not_started(u"quendle-window", u"stampa");
}

std::u16string platform_commands::print_test_page(const label_template&, const calibration&,
                                                  const std::string&) {
  return messages::window_not_started(u"quendle-window", u"stampa");
}

// The leading :: picks the free function; without it the method would call itself without end.
void platform_commands::catch_interruptions() { ::catch_interruptions(); }

bool platform_commands::out(const std::u16string& text) { return put(stdout, text); }

// Adds the line end, which out leaves to its caller, and drops put's result.
void platform_commands::err(const std::u16string& line) { put(stderr, line + u"\n"); }

std::u16string platform_commands::formats() const { return texts::formats_qt; }
