#pragma once

#include "posix/platform_commands.h"

#include <QCoreApplication>
#include <memory>

// The command line's platform where it needs the GUI libraries: letters in
// a PNG need fonts, and printing the window's colours, which a GUI
// application on the offscreen platform gives. No application object is
// made until something needs one.
class window_commands : public platform_commands {
public:
  window_commands(int& argc, char** argv);
  ~window_commands() override;

  std::string image_bytes(file_format format, const symbol_drawing& symbol, int dpi) override;
  page_colors colours() override;
  std::u16string print(const page_content& page, const std::string& printer, int copies) override;
  std::u16string print_labels(const label_run& run, const calibration& shift,
                              const std::string& printer, const page_seen& seen) override;

private:
  void need_widgets();

  int& argc_;
  char** argv_;
  std::unique_ptr<QCoreApplication> app_;
};
