/*
 * Gives the command line one object through which it reaches Windows, called by way of
 * command_platform's virtual methods. The object carries a console and one flag between calls, and
 * has its own constructor and destructor. Whether EMF can be written is settled right here, with a
 * fixed yes.
 */
#pragma once

#include "cli/command_platform.h"
#include "win32/console.h"

// The command line's platform on Windows: the user's locale, files by their
// wide names, PNG through WIC and EMF through GDI, printing through GDI.
class platform_commands : public command_platform {
public:
  platform_commands();
  ~platform_commands() override;
  // With copying deleted and no move declared, an object stays where it was made: hand it on by
  // reference or pointer.
  platform_commands(const platform_commands&) = delete;
  platform_commands& operator=(const platform_commands&) = delete;

  std::u16string upper(const std::u16string& text) override;
  std::unique_ptr<byte_source> open_list(const std::string& path) override;
  std::u16string write_file(const std::string& path, const std::string& bytes,
                            bool durable) override;
  std::unique_ptr<file_sink> open_file(const std::string& path) override;
  std::string image_bytes(file_format format, const symbol_drawing& symbol, int dpi) override;
  int processors() override;
  void in_parallel(int jobs, const std::function<void(int worker)>& work) override;
  bool decode_image(const std::string& bytes, grey_image& image) override;
  std::shared_ptr<job_lock> lock_for_jobs() override;
  page_colors colours() override;
  std::u16string print(const page_content& page, const std::string& printer, int copies) override;
  void catch_interruptions() override;
  std::u16string print_labels(const label_run& run, const calibration& shift,
                              const std::string& printer, const page_seen& seen) override;
  bool out(const std::u16string& text) override;
  void err(const std::u16string& line) override;
  bool writes_emf() const override { return true; }
  std::u16string formats() const override;

private:
  // Built before the constructor's body runs and destroyed after the destructor's body ends, so
  // both can use it.
  console console_;
  bool com_ = false;
};
