// Grading a whole page against only reading it: a full A4 sheet of L7160
// labels (21 symbols) exported by quendle, rasterised at 600 dpi as a
// scanner gives it (pdftoppm, grey PGM), then quendle --verify --sheet
// (every label found, ten scan lines each graded) against zbarimg, which
// only reads them. Each started RUNS times in turn; medians of the wall
// time, start to exit; the ratio is ours to zbar's.
// usage: verify_vs_zbar QUENDLE [RUNS]
#include "child_process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: verify_vs_zbar QUENDLE [RUNS]\n");
    return 2;
  }
  const std::string quendle = fs::absolute(argv[1]).string();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const fs::path folder = fs::path(fs::exists("/dev/shm") ? "/dev/shm" : "/tmp") /
                          ("verify_vs_zbar-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  run_once(folder, {quendle, "--sheet", "L7160", "--series", "ART-{0001}", "--count", "21",
                    "--export", "sheet.pdf"});
  run_once(folder, {"pdftoppm", "-r", "600", "-gray", "-singlefile", "sheet.pdf", "sheet"});
  const std::vector<std::string> ours = {quendle, "--verify", "sheet.pgm", "--dpi",
                                         "600",   "--sheet",  "L7160"};
  const std::vector<std::string> zbar = {"zbarimg", "-q", "sheet.pgm"};
  std::vector<double> a, b;
  for (int k = 0; k < runs; ++k) {
    a.push_back(run_once(folder, ours));
    b.push_back(run_once(folder, zbar));
  }
  fs::remove_all(folder);
  const double q = median(a), z = median(b);
  std::printf("A4 sheet of 21 labels at 600 dpi (4960 x 7016), %d runs each, median ms\n", runs);
  std::printf("  quendle --verify --sheet (graded)   %8.1f\n", q);
  std::printf("  zbarimg (read only)                 %8.1f\n", z);
  std::printf("  ratio quendle / zbar                %8.2f\n", q / z);
  return 0;
}
