#pragma once

// What the batch benchmarks share: a run of a command in a fresh folder,
// measured, and the list of lines they all draw.
#include "child_process.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct measured {
  double seconds = 0;
  double peak_mib = 0;
  std::string out; // what the command printed
};

// Runs ARGS in a fresh empty FOLDER: wall time, the peak resident memory
// the kernel kept for it, its standard output. Its messages are dropped.
inline measured run(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0)
    std::exit(1);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = start_child(folder, args, pipe_fds[1], pipe_fds[0]);
  ::close(pipe_fds[1]);
  measured m;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    m.out.append(buffer, std::size_t(n));
  ::close(pipe_fds[0]);
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peak_mib = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::fprintf(stderr, "failed (%d): %s ...\n", status, args[0].c_str());
  return m;
}

inline void write_list(const std::filesystem::path& list, long lines) {
  std::mt19937 random(1);
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::ofstream out(list);
  for (long i = 0; i < lines; ++i) {
    const int n = 6 + int(random() % 9);
    for (int k = 0; k < n; ++k)
      out << alphabet[random() % alphabet.size()];
    out << '\n';
  }
}
