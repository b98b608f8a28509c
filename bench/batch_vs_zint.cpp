// Batches against zint and against the bare bound, side by side in one run,
// on the same lists of 1,000 to 1,000,000 lines: SVG files, PNG files (zint
// --scale=4 is 8 px a module, as ours at 600 dpi) with one job and with
// every core, and our one PDF of as many pages. The bare bound (bare_files,
// built beside this) creates the files ours wrote, same names and sizes,
// with our writer's system calls and as many writers. Wall time and peak
// memory of each run; ratios below 1 are faster than what they are set
// against.
// usage: batch_vs_zint QUENDLE [FOLDER [LARGEST]]
// (taskset -c 0,1 batch_vs_zint ... gives the figures of two cores)
// FOLDER defaults to /dev/shm (tmpfs) where there is one; LARGEST, the
// longest list, to 1,000,000.
#include "batch_runs.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

void row(const char* what, const measured& m, const measured* zint, const measured* bare) {
  std::printf("  %-28s %8.2f s %7.1f MiB", what, m.seconds, m.peak_mib);
  if (zint)
    std::printf("   to zint %5.2f", m.seconds / zint->seconds);
  if (bare)
    std::printf("   to the bare bound %5.2f", m.seconds / bare->seconds);
  std::printf("\n");
}

} // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s QUENDLE [FOLDER [LARGEST]]\n", argv[0]);
    return 2;
  }
  const std::string quendle = fs::absolute(argv[1]).string();
  const fs::path shm = "/dev/shm";
  const fs::path root =
      fs::absolute(argc > 2 && *argv[2]    ? fs::path(argv[2]) / "quendle-bench"
                   : fs::is_directory(shm) ? shm / "quendle-bench"
                                           : fs::temp_directory_path() / "quendle-bench");
  const long largest = argc > 3 ? std::atol(argv[3]) : 1000000;
  const std::string bare_files =
      (fs::read_symlink("/proc/self/exe").parent_path() / "bare_files").string();
  // The cores this run may use: under taskset, the ones it was given.
  cpu_set_t affinity;
  const int cores = ::sched_getaffinity(0, sizeof affinity, &affinity) == 0
                        ? CPU_COUNT(&affinity)
                        : int(std::max(1u, std::thread::hardware_concurrency()));
  const std::string all_jobs = std::to_string(cores);
  fs::create_directories(root);
  const fs::path list = root / "list.txt";
  const fs::path z = root / "zint", q = root / "quendle", b = root / "bare";

  std::printf("%d cores, in %s\n", cores, root.c_str());
  double first_peak[5] = {}, last_peak[5] = {};
  long first_lines = 0, last_lines = 0;
  for (long lines = 1000; lines <= largest; lines *= 10) {
    write_list(list, lines);
    // zint numbers its files with as many digits as it is given "~".
    const std::string tildes(std::to_string(lines).size(), '~');
    const std::vector<std::string> zint = {
        "zint",        "-b",       "8",           "--batch", "--input=" + list.string(),
        "--height=25", "--notext", "--quietzones"};
    const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
      args.insert(args.end(), more.begin(), more.end());
      return args;
    };
    const std::vector<std::string> ours = {quendle, "--batch", list.string(), "--export"};
    const auto bare = [&](const std::string& jobs) {
      return run(b, {bare_files, q.string(), b.string(), jobs});
    };
    const auto bare_seconds = [](measured m) {
      m.seconds = std::atof(m.out.c_str());
      return m;
    };

    std::printf("\n%ld lines\n", lines);
    const measured zint_svg = run(z, with(zint, {"--filetype=svg", "-o", tildes + ".svg"}));
    const measured svg_one = run(q, with(ours, {"{n}.svg", "--jobs", "1"}));
    const measured bare_svg_one = bare_seconds(bare("1"));
    const measured svg_all = run(q, with(ours, {"{n}.svg", "--jobs", all_jobs}));
    const measured bare_svg_all = bare_seconds(bare(all_jobs));
    row("SVG, zint", zint_svg, nullptr, nullptr);
    row("SVG, ours --jobs 1", svg_one, &zint_svg, &bare_svg_one);
    row(("SVG, ours --jobs " + all_jobs).c_str(), svg_all, &zint_svg, &bare_svg_all);
    row("SVG, bare bound, 1 writer", bare_svg_one, nullptr, nullptr);
    row(("SVG, bare bound, " + all_jobs + " writers").c_str(), bare_svg_all, nullptr, nullptr);

    const measured zint_png =
        run(z, with(zint, {"--filetype=png", "--scale=4", "-o", tildes + ".png"}));
    const measured png_one = run(q, with(ours, {"{n}.png", "--dpi", "600", "--jobs", "1"}));
    const measured bare_png_one = bare_seconds(bare("1"));
    const measured png_all = run(q, with(ours, {"{n}.png", "--dpi", "600", "--jobs", all_jobs}));
    const measured bare_png_all = bare_seconds(bare(all_jobs));
    row("PNG 600 dpi, zint", zint_png, nullptr, nullptr);
    row("PNG 600 dpi, ours --jobs 1", png_one, &zint_png, &bare_png_one);
    row(("PNG 600 dpi, ours --jobs " + all_jobs).c_str(), png_all, &zint_png, &bare_png_all);
    row("PNG, bare bound, 1 writer", bare_png_one, nullptr, nullptr);
    row(("PNG, bare bound, " + all_jobs + " writers").c_str(), bare_png_all, nullptr, nullptr);

    const measured pdf = run(q, with(ours, {"all.pdf"}));
    row("one PDF, ours", pdf, &zint_svg, nullptr);
    std::fflush(stdout);

    const double peaks[5] = {svg_one.peak_mib, svg_all.peak_mib, png_one.peak_mib, png_all.peak_mib,
                             pdf.peak_mib};
    for (int k = 0; k < 5; ++k) {
      if (first_lines == 0)
        first_peak[k] = peaks[k];
      last_peak[k] = peaks[k];
    }
    if (first_lines == 0)
      first_lines = lines;
    last_lines = lines;
  }
  fs::remove_all(root);
  if (last_lines > first_lines)
    std::printf("\npeak memory, %ld lines to %ld: SVG %.2f (--jobs %d: %.2f), PNG %.2f (%.2f), "
                "one PDF %.2f\n",
                last_lines, first_lines, last_peak[0] / first_peak[0], cores,
                last_peak[1] / first_peak[1], last_peak[2] / first_peak[2],
                last_peak[3] / first_peak[3], last_peak[4] / first_peak[4]);
  return 0;
}
