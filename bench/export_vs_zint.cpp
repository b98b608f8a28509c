// One export a call, as a script making one label at a time runs it:
// quendle --export against zint, SVG and PNG (zint --scale=4 is 8 px a
// module, as ours at 600 dpi), and the floor (static_floor, built beside
// this: a static program writing a file as large as ours), each started
// RUNS times in turn in a folder on tmpfs. Medians of the wall time, start
// to exit; the ratios are ours to zint's and to the floor.
// usage: export_vs_zint QUENDLE [RUNS]
#include "child_process.h"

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

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: export_vs_zint QUENDLE [RUNS]\n");
    return 2;
  }
  const std::string quendle = fs::absolute(argv[1]).string();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
  const fs::path folder = fs::path(fs::exists("/dev/shm") ? "/dev/shm" : "/tmp") /
                          ("export_vs_zint-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  struct pair {
    const char* what;
    std::vector<std::string> ours, zint;
  };
  const std::vector<pair> pairs = {
      {"SVG",
       {quendle, "--export", "q.svg", "ABC-12"},
       {"zint", "-b", "8", "-o", "z.svg", "-d", "ABC-12"}},
      {"PNG",
       {quendle, "--export", "q.png", "ABC-12"},
       {"zint", "-b", "8", "--scale=4", "-o", "z.png", "-d", "ABC-12"}},
  };
  const std::string static_floor =
      (fs::read_symlink("/proc/self/exe").parent_path() / "static_floor").string();
  std::printf("one export a call, median of %d runs\n", runs);
  for (const pair& p : pairs) {
    run_once(folder, p.ours);
    const std::string ours_file = p.ours[2];
    const std::vector<std::string> floor_args = {static_floor, "f" + ours_file,
                                                 std::to_string(fs::file_size(folder / ours_file))};
    for (int i = 0; i < 20; ++i) // caches warm
      run_once(folder, p.ours), run_once(folder, p.zint), run_once(folder, floor_args);
    std::vector<double> ours, zint, floor;
    for (int i = 0; i < runs; ++i) {
      ours.push_back(run_once(folder, p.ours));
      zint.push_back(run_once(folder, p.zint));
      floor.push_back(run_once(folder, floor_args));
    }
    const double a = median(ours), b = median(zint), f = median(floor);
    std::printf("%s: quendle %.2f ms, zint %.2f ms, ratio %.2f; the static floor %.2f ms, "
                "quendle %.2f of it, zint %.2f\n",
                p.what, a, b, a / b, f, a / f, b / f);
  }
  fs::remove_all(folder);
  return 0;
}
