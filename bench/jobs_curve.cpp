// How a batch of files grows with its jobs: --jobs 1, 2, 4, 8 and 15 (as
// many as the cores allow) for lists of 200,000 and 1,000,000 lines, SVG
// and PNG at 600 dpi, one folder each, each run beside the bare bound with
// as many writers (bare_files: the same files, nothing drawn). Wall time,
// speed-up to one job, and the ratio to the bare bound; where the bound
// itself stops growing, the folder's lock in the kernel is the limit.
// usage: jobs_curve QUENDLE [FOLDER [LINES...]]
#include "batch_runs.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s QUENDLE [FOLDER [LINES...]]\n", argv[0]);
    return 2;
  }
  const std::string quendle = fs::absolute(argv[1]).string();
  const fs::path shm = "/dev/shm";
  const fs::path root =
      fs::absolute(argc > 2 && *argv[2]    ? fs::path(argv[2]) / "quendle-jobs"
                   : fs::is_directory(shm) ? shm / "quendle-jobs"
                                           : fs::temp_directory_path() / "quendle-jobs");
  std::vector<long> sizes;
  for (int i = 3; i < argc; ++i)
    sizes.push_back(std::atol(argv[i]));
  if (sizes.empty())
    sizes = {200000, 1000000};
  const std::string bare_files =
      (fs::read_symlink("/proc/self/exe").parent_path() / "bare_files").string();
  cpu_set_t affinity;
  const int cores = ::sched_getaffinity(0, sizeof affinity, &affinity) == 0
                        ? CPU_COUNT(&affinity)
                        : int(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<int> jobs;
  for (int j : {1, 2, 4, 8, 15})
    if (j <= cores)
      jobs.push_back(j);
  fs::create_directories(root);
  const fs::path list = root / "list.txt", q = root / "quendle", b = root / "bare";
  std::printf("%d cores, in %s\n", cores, root.c_str());
  for (const long lines : sizes) {
    write_list(list, lines);
    for (const bool png : {false, true}) {
      std::printf("\n%ld lines, %s\n", lines, png ? "PNG 600 dpi" : "SVG");
      double ours_one = 0, bare_one = 0;
      for (const int j : jobs) {
        std::vector<std::string> args = {
            quendle,  "--batch",        list.string(), "--export", png ? "{n}.png" : "{n}.svg",
            "--jobs", std::to_string(j)};
        if (png)
          args.insert(args.end(), {"--dpi", "600"});
        const measured ours = run(q, args);
        const double bare =
            std::atof(run(b, {bare_files, q.string(), b.string(), std::to_string(j)}).out.c_str());
        if (j == 1)
          ours_one = ours.seconds, bare_one = bare;
        std::printf("  --jobs %2d: %7.2f s (%.2fx one job), bare bound %6.2f s (%.2fx), "
                    "ratio %.2f, peak %.1f MiB\n",
                    j, ours.seconds, ours_one / ours.seconds, bare, bare_one / bare,
                    ours.seconds / bare, ours.peak_mib);
        std::fflush(stdout);
      }
    }
  }
  fs::remove_all(root);
  return 0;
}
