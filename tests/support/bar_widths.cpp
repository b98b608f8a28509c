// Measures a printed symbol in a grey PGM page: every bar and space must be
// 20 or 40 twips wide within one printer dot, and stand where its twips say.
// The page is rasterised at DPI; a printer dot is DPI / PRINTER_DPI of its
// pixels, at least one.
// usage: bar_widths PAGE.pgm DPI MARGIN_TWIPS CHARACTERS [PRINTER_DPI]
#include "bar_runs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: %s PAGE.pgm DPI MARGIN_TWIPS CHARACTERS [PRINTER_DPI]\n", argv[0]);
    return 2;
  }
  const double dpi = std::atof(argv[2]);
  const int margin = std::atoi(argv[3]);
  const int characters = std::atoi(argv[4]);
  const double dot = argc == 6 ? std::max(1.0, dpi / std::atof(argv[5])) : 1.0;
  std::ifstream in(argv[1], std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  in.get();
  if (magic != "P5" || w <= 0 || h <= 0 || max != 255) {
    std::fprintf(stderr, "%s: not an 8-bit grey PGM\n", argv[1]);
    return 2;
  }
  std::vector<unsigned char> pixels(std::size_t(w) * h);
  in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));

  const double k = dpi / 1440.0;
  const int row = int((margin + 300) * k);
  const bar_runs runs = measure_row(pixels.data() + std::size_t(row) * w, w);
  if (runs.first < 0) {
    std::puts("no bars on the page");
    return 1;
  }
  const width_summary s = classify(runs.widths, 20 * k, dot);
  const bool ok = s.all_fit && int(runs.widths.size()) == characters * 10 - 1;
  const bool placed = std::abs(runs.first - (margin + 50) * k) <= dot;
  std::printf("%zu bars and spaces, one printer dot %.0f of %.0f dpi: narrow %d-%d dots (%.2f), "
              "wide %d-%d dots (%.2f), left edge %d (%.1f)\n",
              runs.widths.size(), dot, dpi, s.narrow_min, s.narrow_max, 20 * k, s.wide_min,
              s.wide_max, 40 * k, runs.first, (margin + 50) * k);
  if (!ok || !placed) {
    std::printf("widths:");
    for (int r : runs.widths)
      std::printf(" %d", r);
    std::printf("\n");
  }
  return ok && placed ? 0 : 1;
}
