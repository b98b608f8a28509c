// Start-up to first paint and peak memory of the program against the bare
// toolkit program, run alternately in one harness (medians of RUNS pairs,
// 21 unless told), and the shared libraries each has mapped by then.
// usage: startup QUENDLE BARE [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct sample {
  double ms;
  long maxrsskb;
  long libraries; // mapped at the first paint
};

// Nanoseconds on the monotonic clock, which every process on the machine shares and which no
// change of the wall clock moves. That is what lets run() subtract its own start from a time
// printed by the child.
long long now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Starts the program with its standard output on a pipe and expects two numbers back: the clock at
// the paint in nanoseconds, then the library count. Failing to start, or printing nothing, ends
// the whole benchmark.
sample run(const char* program) {
  int fds[2];
  if (pipe(fds) != 0)
    std::exit(2);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid;
  const long long start = now();
  if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0)
    std::exit(2);
  // The parent's own write end must go before reading, or the loop below would never see the end
  // of the pipe.
  close(fds[1]);
  std::string out;
  char buf[64];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0)
    out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status;
  rusage usage;
  wait4(pid, &status, 0, &usage);
  if (out.empty()) {
    std::fprintf(stderr, "%s did not paint\n", program);
    std::exit(1);
  }
  char* end = nullptr;
  // The second number is read from where the first stopped. With start at 1000000000, "1085000000
  // 60" gives 85.0 ms and 60 libraries.
  const long long painted = std::strtoll(out.c_str(), &end, 10);
  return {(painted - start) / 1e6, usage.ru_maxrss, std::strtol(end, nullptr, 10)};
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s QUENDLE BARE [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 21;
  run(argv[1]); // warm the caches of both
  run(argv[2]);
  std::vector<double> qt, bare, qtmem, baremem;
  long qtlibs = 0, barelibs = 0;
  for (int i = 0; i < runs; ++i) {
    // The first run has ended before the second starts, so the two programs do not compete with
    // each other.
    const sample a = run(argv[1]), b = run(argv[2]);
    qtlibs = a.libraries;
    barelibs = b.libraries;
    qt.push_back(a.ms);
    qtmem.push_back(double(a.maxrsskb));
    bare.push_back(b.ms);
    baremem.push_back(double(b.maxrsskb));
  }
  const double t = median(qt), tb = median(bare), m = median(qtmem), mb = median(baremem);
  std::printf("start-up to first paint: quendle %.1f ms, bare Qt %.1f ms, ratio %.3f\n", t, tb,
              t / tb);
  std::printf("peak memory: quendle %.0f kB, bare Qt %.0f kB, ratio %.3f\n", m, mb, m / mb);
  std::printf("shared libraries mapped at the first paint: quendle %ld, bare Qt %ld\n", qtlibs,
              barelibs);
  return 0;
}
