// PNG of a symbol: the raster made from its bars, then the PNG's bytes, at
// 300 and 600 dpi, beside the encoder it replaced (zlib at level 1 over
// every filtered row, kept here only to be measured against). The target
// is at most 30 µs to encode an image at 600 dpi; the ratio printed last
// is new to old, per image, and the bytes each makes.
#include "code39/patterns.h"
#include "formats/png.h"
#include "formats/raster.h"
#include "formats/symbol_bitmap.h"
#include "model/symbol_drawing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <libdeflate.h>
#include <map>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

std::u16string ascii_upper(const std::u16string& s) {
  std::u16string out = s;
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z')
      c = char16_t(c - 0x20);
  return out;
}

const symbol_bitmap& bitmap(int dpi) {
  static std::map<int, symbol_bitmap> kept;
  auto it = kept.find(dpi);
  if (it == kept.end()) {
    code39::loadpatterns();
    it = kept.emplace(dpi, bitmap_of(symbol_of(u"QUENDLE 42", ascii_upper), dpi)).first;
  }
  return it->second;
}

// The encoder as it was: one bar row and one white row built from the
// bars, every row after the first filtered "up", all of it through deflate.
void put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out += char(v >> shift);
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                                 uInt(out.size() - start))));
}

// The rows of the old encoder: one bar row and one white row built from the
// bars, every row after the first filtered "up".
std::vector<unsigned char> filtered_rows(const symbol_bitmap& b) {
  const std::size_t row_bytes = (std::size_t(b.width) + 7) / 8;
  std::vector<unsigned char> white(row_bytes, 0xFF), bars(row_bytes, 0xFF);
  if (b.width % 8)
    white.back() = bars.back() = static_cast<unsigned char>(0xFF << (8 - b.width % 8));
  int top = b.height, bottom = 0;
  for (const dot_rect& d : b.bars) {
    for (int x = std::max(d.left, 0); x < std::min(d.right, b.width); ++x)
      bars[std::size_t(x) >> 3] &= static_cast<unsigned char>(~(0x80 >> (x & 7)));
    top = std::min(top, d.top);
    bottom = std::max(bottom, d.bottom);
  }
  std::vector<unsigned char> raw((row_bytes + 1) * std::size_t(b.height), 0);
  const std::vector<unsigned char>* above = nullptr;
  for (int y = 0; y < b.height; ++y) {
    const std::vector<unsigned char>& row = y >= top && y < bottom ? bars : white;
    unsigned char* out = raw.data() + (row_bytes + 1) * std::size_t(y);
    if (!above) {
      std::copy(row.begin(), row.end(), out + 1);
    } else {
      out[0] = 2;
      if (above != &row)
        for (std::size_t i = 0; i < row_bytes; ++i)
          out[1 + i] = static_cast<unsigned char>(row[i] - (*above)[i]);
    }
    above = &row;
  }
  return raw;
}

// zlib at a level, its stream made once a thread as a batch would keep it.
std::string by_zlib(const std::vector<unsigned char>& raw, int level) {
  struct stream {
    z_stream z{};
    int level = -1;
    bool ready = false;
    ~stream() {
      if (ready)
        deflateEnd(&z);
    }
  };
  thread_local stream s;
  if (s.level != level) {
    if (s.ready)
      deflateEnd(&s.z);
    s.z = z_stream{};
    s.ready =
        deflateInit2(&s.z, level, Z_DEFLATED, 15, level == 1 ? 1 : 8, Z_DEFAULT_STRATEGY) == Z_OK;
    s.level = level;
  }
  if (!s.ready || deflateReset(&s.z) != Z_OK)
    return {};
  std::string idat(deflateBound(&s.z, uLong(raw.size())), '\0');
  s.z.next_in = const_cast<Bytef*>(raw.data());
  s.z.avail_in = uInt(raw.size());
  s.z.next_out = reinterpret_cast<Bytef*>(idat.data());
  s.z.avail_out = uInt(idat.size());
  if (deflate(&s.z, Z_FINISH) != Z_STREAM_END)
    return {};
  idat.resize(s.z.total_out);
  return idat;
}

// libdeflate at a level, its compressor made once a thread.
std::string by_libdeflate(const std::vector<unsigned char>& raw, int level) {
  struct compressor {
    libdeflate_compressor* c = nullptr;
    int level = -1;
    ~compressor() { libdeflate_free_compressor(c); }
  };
  thread_local compressor k;
  if (k.level != level) {
    libdeflate_free_compressor(k.c);
    k.c = libdeflate_alloc_compressor(level);
    k.level = level;
  }
  if (!k.c)
    return {};
  std::string idat(libdeflate_zlib_compress_bound(k.c, raw.size()), '\0');
  idat.resize(libdeflate_zlib_compress(k.c, raw.data(), raw.size(), idat.data(), idat.size()));
  return idat;
}

enum class library { zlib, libdeflate };

std::string library_png(const symbol_bitmap& b, library lib, int level) {
  const std::vector<unsigned char> raw = filtered_rows(b);
  const std::string idat = lib == library::zlib ? by_zlib(raw, level) : by_libdeflate(raw, level);
  if (idat.empty())
    return {};
  std::string ihdr, phys;
  put32(ihdr, std::uint32_t(b.width));
  put32(ihdr, std::uint32_t(b.height));
  ihdr += std::string("\1\0\0\0\0", 5);
  put32(phys, std::uint32_t(b.dots_per_metre()));
  put32(phys, std::uint32_t(b.dots_per_metre()));
  phys += char(1);
  std::string out("\x89PNG\r\n\x1a\n", 8);
  chunk(out, "IHDR", ihdr);
  chunk(out, "pHYs", phys);
  chunk(out, "IDAT", idat);
  chunk(out, "IEND", {});
  return out;
}

// The libraries from the bars laid out, as png_encoding is from the raster.
void library_encoder(benchmark::State& state, library lib, int level) {
  const symbol_bitmap& b = bitmap(int(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string png = library_png(b, lib, level);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = double(bytes);
}
// zlib at level 1 is the encoder ours replaced ("old_encoder").
BENCHMARK_CAPTURE(library_encoder, old_encoder, library::zlib, 1)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(library_encoder, zlib_9, library::zlib, 9)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(library_encoder, libdeflate_1, library::libdeflate, 1)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(library_encoder, libdeflate_6, library::libdeflate, 6)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(library_encoder, libdeflate_12, library::libdeflate, 12)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMicrosecond);

// The encoding alone, from a raster made once.
void png_encoding(benchmark::State& state) {
  const int dpi = int(state.range(0));
  const raster picture = raster_of(bitmap(dpi));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string png = png_file(picture, dpi);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(png_encoding)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

// What an export does after the bars are laid out: the raster, then the PNG.
void raster_and_png(benchmark::State& state) {
  const int dpi = int(state.range(0));
  const symbol_bitmap& b = bitmap(dpi);
  for (auto _ : state) {
    const std::string png = png_file(raster_of(b), dpi);
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(raster_and_png)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

// Keeps each run's time an image and its bytes, to print the ratios at the end.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
  struct figures {
    double us = 0, bytes = 0;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median") {
        figures& f = kept[r.run_name.function_name + "/" + r.run_name.args];
        f.us = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e6;
        const auto bytes = r.counters.find("bytes");
        f.bytes = bytes == r.counters.end() ? 0 : bytes->second.value;
      }
  }
  std::map<std::string, figures> kept;
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Ours from the bars laid out (the raster included), against each
  // library doing the same.
  for (const char* dpi : {"300", "600"}) {
    const auto ours = reporter.kept.find(std::string("raster_and_png/") + dpi);
    const auto bytes = reporter.kept.find(std::string("png_encoding/") + dpi);
    if (ours == reporter.kept.end() || bytes == reporter.kept.end())
      continue;
    std::printf("ours at %s dpi: %.1f us an image, %.0f bytes\n", dpi, ours->second.us,
                bytes->second.bytes);
    for (const char* lib :
         {"old_encoder", "zlib_9", "libdeflate_1", "libdeflate_6", "libdeflate_12"}) {
      const auto t = reporter.kept.find(std::string("library_encoder/") + lib + "/" + dpi);
      if (t != reporter.kept.end())
        std::printf("  %-14s %6.1f us, %5.0f bytes: ours takes %.2f of its time, %.2f of its "
                    "bytes\n",
                    lib, t->second.us, t->second.bytes, ours->second.us / t->second.us,
                    bytes->second.bytes / t->second.bytes);
    }
  }
  benchmark::Shutdown();
}
