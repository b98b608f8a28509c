#pragma once

#include <string>
#include <windows.h>

// Where a GUI program's command line writes: the handles it was given (a
// file, a pipe), or else the console of the program that started it.
// Lines go to a console as UTF-16 and anywhere else as UTF-8.
class console {
public:
  console();
  console(const console&) = delete;
  console& operator=(const console&) = delete;
  ~console();

  bool out(const std::u16string& text); // stdout as it is; false when not written
  void err(const std::u16string& line); // stderr, a newline added

private:
  static bool write(HANDLE h, const std::u16string& text);
  HANDLE out_ = nullptr, err_ = nullptr;
  HANDLE conout_ = nullptr; // ours to close
};
