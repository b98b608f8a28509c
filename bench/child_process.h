#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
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

// Runs ARGS in FOLDER to its end: the wall time in ms; a failure ends the
// benchmark.
inline double run_once(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = start_child(folder, args);
  int status = 0;
  ::waitpid(child, &status, 0);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "failed (%d): %s\n", status, args[0].c_str());
    std::exit(1);
  }
  return ms;
}

// The middle of the values.
inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
