#pragma once

#include "cli/command_platform.h"

#include <memory>

// The command line's platform on Linux, without Qt: upper-casing (ICU, as
// QLocale does it), lists, files and the PNG of the bars. quendle runs it
// without loading any Qt library; what needs them (letters in a PNG need
// fonts, printing the window's colours and CUPS) is window_commands', run
// by quendle-window.
class platform_commands : public command_platform {
public:
  std::u16string upper(const std::u16string& text) override;
  std::unique_ptr<byte_source> open_list(const std::string& path) override;
  std::u16string write_file(const std::string& path, const std::string& bytes,
                            bool durable) override;
  std::unique_ptr<file_sink> open_file(const std::string& path) override;
  // A PNG without the line under the bars; empty with it.
  std::string image_bytes(file_format format, const symbol_drawing& symbol, int dpi) override;
  int processors() override;
  bool draws_in_parallel(file_format format, const symbol_options& symbol) override;
  void in_parallel(int jobs, const std::function<void(int worker)>& work) override;
  std::shared_ptr<job_lock> lock_for_jobs() override;
  // Never asked here: quendle hands printing to quendle-window.
  bool decode_image(const std::string& bytes, grey_image& image) override;
  page_colors colours() override;
  std::u16string print(const page_content& page, const std::string& printer, int copies) override;
  std::u16string print_labels(const label_run& run, const calibration& shift,
                              const std::string& printer, const page_seen& seen) override;
  void catch_interruptions() override;
  bool out(const std::u16string& text) override;
  void err(const std::u16string& line) override;
  bool writes_emf() const override { return false; }
  std::u16string formats() const override;
};
