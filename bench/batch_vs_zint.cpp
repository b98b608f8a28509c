// Batches against zint on the same 10,000 lines, side by side in one run:
// SVG files, PNG files (zint --scale=4 is 8 px a module, as ours at 600
// dpi), and our one PDF of 10,000 pages against zint's 10,000 SVG files.
// usage: batch_vs_zint QUENDLE [FOLDER]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// Seconds a shell command takes in a fresh empty folder.
double seconds(const fs::path& folder, const std::string& command) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto start = std::chrono::steady_clock::now();
  const std::string line = "cd '" + folder.string() + "' && " + command + " >/dev/null 2>&1";
  if (std::system(line.c_str()) != 0)
    std::fprintf(stderr, "failed: %s\n", command.c_str());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s QUENDLE [FOLDER]\n", argv[0]);
    return 2;
  }
  const std::string quendle = fs::absolute(argv[1]).string();
  const fs::path root = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "quendle-bench";
  fs::create_directories(root);
  const fs::path list = root / "list.txt";
  {
    std::mt19937 random(1);
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::ofstream out(list);
    for (int i = 0; i < 10000; ++i) {
      const int n = 6 + int(random() % 9);
      for (int k = 0; k < n; ++k)
        out << alphabet[random() % alphabet.size()];
      out << '\n';
    }
  }
  const std::string zint =
      "zint -b 8 --batch --input='" + list.string() + "' --height=25 --notext --quietzones ";
  const std::string ours = "'" + quendle + "' --batch '" + list.string() + "' --export ";
  const fs::path z = root / "zint", q = root / "quendle";

  const double zint_svg = seconds(z, zint + "--filetype=svg -o '~~~~~.svg'");
  const double our_svg = seconds(q, ours + "'{n}.svg'");
  const double zint_png = seconds(z, zint + "--filetype=png --scale=4 -o '~~~~~.png'");
  const double our_png = seconds(q, ours + "'{n}.png' --dpi 600");
  const double our_pdf = seconds(q, ours + "all.pdf");
  fs::remove_all(z);
  fs::remove_all(q);

  std::printf("10,000 lines, ours / zint (below 1: faster than zint)\n");
  std::printf("SVG files:                 %.2f  (%.2f s / %.2f s)\n", our_svg / zint_svg, our_svg,
              zint_svg);
  std::printf("PNG files at 8 px a module: %.2f  (%.2f s / %.2f s)\n", our_png / zint_png, our_png,
              zint_png);
  std::printf("one PDF vs zint's SVGs:    %.2f  (%.2f s / %.2f s)\n", our_pdf / zint_svg, our_pdf,
              zint_svg);
  return 0;
}
