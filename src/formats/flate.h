#pragma once

#include <string>
#include <string_view>

// A PDF content stream deflated (zlib format, for /FlateDecode): repeats of
// three bytes or more within the last 32 KB found by a hash of their first
// three, up to 8 earlier places each, the longest taken greedily;
// zlib_stream codes the block.
// A page's bars are a few distinct words written over and over, which this
// finds as well as zlib's fastest level (within 10 %), without zlib in the
// 32-bit exe.
std::string deflated(std::string_view bytes);
