/*
 * Goes from one stream keyword to the next, jumping over each body by its declared length, so that
 * data which happens to spell the keyword starts no new stream.
 */
#include "support/pdf_streams.h"

#include <cstdlib>
#include <zlib.h>

std::string pdf_streams(const std::string& pdf) {
  std::string out;
  for (std::size_t at = 0; (at = pdf.find("stream\n", at)) != std::string::npos;) {
    // The search also hits the tail of "endstream".
    if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) {
      at += 7;
      continue;
    }
    // The stream's own dictionary: its /Length is the last one before it.
    const std::size_t length_at = pdf.rfind("/Length ", at);
    const std::size_t length = std::strtoull(pdf.c_str() + length_at + 8, nullptr, 10);
    // With no filter name further on, find gives npos, which is not below at: the data is copied
    // as it stands.
    const bool deflated = pdf.find("/FlateDecode", length_at) < at;
    const std::string data = pdf.substr(at + 7, length);
    if (deflated) {
      z_stream z{};
      inflateInit(&z);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
      z.avail_in = uInt(data.size());
      char piece[65536];
      int status = Z_OK;
      // Z_STREAM_END and errors, cut-off data included, both end the loop; what was inflated until
      // then stays in out.
      while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(piece);
        z.avail_out = sizeof piece;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(piece, sizeof piece - z.avail_out);
      }
      inflateEnd(&z);
    } else {
      out += data;
    }
    at += 7 + length;
  }
  return out;
}
