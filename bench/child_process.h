#pragma once

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

// Starts ARGS in FOLDER, its standard output on OUT (/dev/null when -1) and
// its messages dropped; CLOSE is closed in the child (a pipe's other end).
inline pid_t start_child(const std::string& folder, const std::vector<std::string>& args,
                         int out = -1, int close = -1) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(out == -1 ? null : out, 1);
    ::dup2(null, 2);
    if (close != -1)
      ::close(close);
    if (::chdir(folder.c_str()) == 0)
      ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return child;
}
