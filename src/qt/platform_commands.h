#pragma once

#include "cli/command_platform.h"

#include <QCoreApplication>
#include <memory>

// The command line's platform on Qt. No application object is made until
// something needs one: files need none and so no display; letters in a PNG
// need fonts, and printing the window's colours, which a GUI application
// on the offscreen platform gives.
class platform_commands : public command_platform {
public:
  platform_commands(int& argc, char** argv);
  ~platform_commands() override;

  std::u16string upper(const std::u16string& text) override;
  std::optional<std::string> read_file(const std::string& path) override;
  std::u16string write_file(const std::string& path, const std::string& bytes,
                            bool durable) override;
  std::unique_ptr<file_sink> open_file(const std::string& path) override;
  std::string image_bytes(file_format format, const symbol_drawing& symbol, int dpi) override;
  page_colors colours() override;
  std::u16string print(const page_content& page, const std::string& printer, int copies) override;
  std::u16string print_labels(const label_run& run, const calibration& shift,
                              const std::string& printer, const page_seen& seen) override;
  bool out(const std::u16string& text) override;
  void err(const std::u16string& line) override;
  bool writes_emf() const override { return false; }
  std::u16string formats() const override;

private:
  void need_widgets();

  int& argc_;
  char** argv_;
  std::unique_ptr<QCoreApplication> app_;
};
