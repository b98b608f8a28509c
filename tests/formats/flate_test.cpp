#include "formats/flate.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <zlib.h>

namespace {

std::string inflated(const std::string& z, std::size_t size) {
  std::string out(size, '\0');
  uLongf length = uLongf(size);
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                       reinterpret_cast<const Bytef*>(z.data()), uLong(z.size())),
            Z_OK);
  out.resize(length);
  return out;
}

} // namespace

// What deflated makes, zlib reads back byte for byte, checksum included:
// nothing, random bytes, a page's bars, repeats further than the window.
TEST(Flate, ZlibReadsBackWhatItDeflates) {
  std::mt19937 random(7);
  std::string noise(100000, '\0');
  for (char& c : noise)
    c = char(random());
  std::string bars;
  for (int i = 0; i < 20000; ++i)
    bars += std::to_string(100 + i % 37 * 20) + ".5 " + std::to_string(2000 + i % 5) +
            " 20.00 500 re\n";
  std::string far = noise.substr(0, 40000) + noise.substr(0, 40000);
  std::string runs(70000, 'A');
  for (const std::string* in : {&noise, &bars, &far, &runs}) {
    const std::string z = deflated(*in);
    EXPECT_EQ(inflated(z, in->size()), *in);
  }
  EXPECT_EQ(inflated(deflated(""), 0), "");
  // A page's words repeat: a tenth of the bytes or less.
  EXPECT_LT(deflated(bars).size(), bars.size() / 10);
}
