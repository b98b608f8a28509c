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

std::string old_png(const symbol_bitmap& b) {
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
  struct stream {
    z_stream z{};
    bool ready = deflateInit2(&z, 1, Z_DEFLATED, 15, 1, Z_DEFAULT_STRATEGY) == Z_OK;
    ~stream() { deflateEnd(&z); }
  };
  thread_local stream s;
  if (!s.ready || deflateReset(&s.z) != Z_OK)
    return {};
  std::string idat(deflateBound(&s.z, uLong(raw.size())), '\0');
  s.z.next_in = raw.data();
  s.z.avail_in = uInt(raw.size());
  s.z.next_out = reinterpret_cast<Bytef*>(idat.data());
  s.z.avail_out = uInt(idat.size());
  if (deflate(&s.z, Z_FINISH) != Z_STREAM_END)
    return {};
  idat.resize(s.z.total_out);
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

void old_encoder(benchmark::State& state) {
  const symbol_bitmap& b = bitmap(int(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string png = old_png(b);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(old_encoder)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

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

// Keeps each run's time an image, to print the ratios at the end.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        times[r.run_name.function_name + "/" + r.run_name.args] =
            r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e6;
  }
  std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* dpi : {"300", "600"}) {
    const auto old_time = reporter.times.find(std::string("old_encoder/") + dpi);
    if (old_time == reporter.times.end())
      continue;
    for (const char* what : {"png_encoding", "raster_and_png"}) {
      const auto t = reporter.times.find(std::string(what) + "/" + dpi);
      if (t != reporter.times.end())
        std::printf("%s at %s dpi: %.1f us an image, ratio to the old encoder %.2f\n", what, dpi,
                    t->second, t->second / old_time->second);
    }
  }
  benchmark::Shutdown();
}
