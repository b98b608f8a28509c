#pragma once

#include "cli/byte_source.h"
#include "cli/file_sink.h"
#include "cli/job_lock.h"
#include "cli/label_run.h"
#include "formats/file_format.h"
#include "grading/grey_image.h"
#include "model/printed_page.h"
#include "model/symbol_drawing.h"
#include "model/symbol_options.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the command line needs of the program it runs in: the platform's
// upper-casing, its files, its bitmaps and its printing. Names are the
// bytes the system gave (UTF-8 on Windows).
class command_platform {
public:
  virtual ~command_platform() = default;

  // The system locale's upper-casing, as the window does it.
  virtual std::u16string upper(const std::u16string& text) = 0;

  // A list to read as a stream: the file, or standard input for "-";
  // nothing when it cannot be opened.
  virtual std::unique_ptr<byte_source> open_list(const std::string& path) = 0;

  // Writes the whole file or nothing. durable: on the disk before the name
  // appears, as one file from a user wants; a batch goes without. Returns
  // an empty string, or why not (a command-line piece in Italian).
  virtual std::u16string write_file(const std::string& path, const std::string& bytes,
                                    bool durable) = 0;

  // A file written as it is made (the one PDF of a batch), durably, named
  // only at its commit.
  virtual std::unique_ptr<file_sink> open_file(const std::string& path) = 0;

  // The bytes of a format the platform makes itself (PNG, EMF); empty when
  // it cannot.
  virtual std::string image_bytes(file_format format, const symbol_drawing& symbol, int dpi) = 0;

  // How many lines of a batch to draw at once when the user does not say:
  // the processors this program may use.
  virtual int processors() { return 1; }

  // Whether images of this format and these options may be made on several
  // threads at once.
  virtual bool draws_in_parallel(file_format, const symbol_options&) { return true; }

  // Runs work(0) ... work(jobs - 1) at once, each on a thread of its own
  // (work(0) on this one), and returns when all have returned. Here one
  // after the other, for a platform without threads.
  virtual void in_parallel(int jobs, const std::function<void(int worker)>& work) {
    for (int worker = 0; worker < jobs; ++worker)
      work(worker);
  }

  // A scan in a format the system reads (PNG, TIFF, JPEG) as grey values,
  // red where it is in colour; false when it reads none of it. PBM and PGM
  // are read before, by our own reader.
  virtual bool decode_image(const std::string&, grey_image&) { return false; }

  // The lock the jobs of a batch share; none, for a platform without
  // threads, draws a batch on one job.
  virtual std::shared_ptr<job_lock> lock_for_jobs() { return nullptr; }

  // The window's colours, as its printed page shows them.
  virtual page_colors colours() = 0;

  // Prints a page on the printer (the default one when empty); an empty
  // string, or why not (one line in Italian).
  virtual std::u16string print(const page_content& page, const std::string& printer,
                               int copies) = 0;

  // Prints a run of labels on the printer (the default one when empty),
  // every page filled for its dots (printer_medium) and moved back by
  // shift; seen takes each page as it is made. An empty string, or why not
  // (one line in Italian).
  virtual std::u16string print_labels(const label_run& run, const calibration& shift,
                                      const std::string& printer, const page_seen& seen) = 0;

  // From here on, Ctrl+C and the like ask a batch to stop between two
  // files (cli/interruption.h) rather than end it in the middle of one.
  virtual void catch_interruptions() = 0;

  // Standard output; false when the text could not be written.
  virtual bool out(const std::u16string& text) = 0;
  // One line on standard error.
  virtual void err(const std::u16string& line) = 0;

  // Whether .emf files are written, and the extensions for --help.
  virtual bool writes_emf() const = 0;
  virtual std::u16string formats() const = 0;
};
