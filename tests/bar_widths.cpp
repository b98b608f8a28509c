// Measures a printed symbol in a grey PGM page: every bar and space must be
// 20 or 40 twips wide within one printer dot, and stand where its twips say.
// The page is rasterised at DPI; a printer dot is DPI / PRINTER_DPI of its
// pixels, at least one.
// usage: bar_widths PAGE.pgm DPI MARGIN_TWIPS CHARACTERS [PRINTER_DPI]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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
  const unsigned char* line = pixels.data() + std::size_t(row) * w;
  int left = -1, right = -1;
  for (int x = 0; x < w; ++x)
    if (line[x] < 128) {
      if (left < 0)
        left = x;
      right = x;
    }
  if (left < 0) {
    std::puts("no bars on the page");
    return 1;
  }
  std::vector<int> runs;
  for (int x = left + 1, start = left; x <= right + 1; ++x)
    if (x == right + 1 || (line[x] < 128) != (line[start] < 128)) {
      runs.push_back(x - start);
      start = x;
    }
  bool ok = int(runs.size()) == characters * 10 - 1;
  int nmin = 99, nmax = 0, wmin = 99, wmax = 0;
  for (int r : runs) {
    if (std::abs(r - 20 * k) <= dot) {
      nmin = std::min(nmin, r);
      nmax = std::max(nmax, r);
    } else if (std::abs(r - 40 * k) <= dot) {
      wmin = std::min(wmin, r);
      wmax = std::max(wmax, r);
    } else {
      ok = false;
    }
  }
  const bool placed = std::abs(left - (margin + 50) * k) <= dot;
  std::printf("%zu bars and spaces, one printer dot %.0f of %.0f dpi: narrow %d-%d dots (%.2f), "
              "wide %d-%d dots "
              "(%.2f), left edge %d (%.1f)\n",
              runs.size(), dot, dpi, nmin, nmax, 20 * k, wmin, wmax, 40 * k, left,
              (margin + 50) * k);
  if (!ok || !placed) {
    std::printf("widths:");
    for (int r : runs)
      std::printf(" %d", r);
    std::printf("\n");
  }
  return ok && placed ? 0 : 1;
}
