#include "cli/list_reader.h"

#include "model/utf8.h"

#include <algorithm>
#include <cstring>

namespace {

// Big enough that a read is cheap, small enough to stay flat.
constexpr std::size_t piece = 64 * 1024;

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

// With longest 10 the limit is 41, counted in bytes for UTF-8 and in code units for UTF-16.
list_reader::list_reader(byte_source& in, std::size_t longest)
    // A character is four bytes of UTF-8 at most; a CR may follow.
    : in_(in), longest_bytes_(4 * longest + 1), buffer_(piece) {}

bool list_reader::fill() {
  if (eof_)
    return false;
  // Callers refill with at most two bytes unread, so moving them to the front always leaves room;
  // a read into no room would give zero and pass for the end.
  if (at_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
    end_ -= at_;
    at_ = 0;
  }
  const std::size_t got = in_.read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) {
    eof_ = true;
    return false;
  }
  end_ += got;
  return true;
}

void list_reader::find_encoding() {
  while (end_ - at_ < 4 && fill()) {
  }
  const std::string_view start(buffer_.data() + at_, std::min<std::size_t>(end_ - at_, 4));
  // UTF-32's marks before UTF-16's: FF FE 00 00 read as UTF-16 would make
  // a NUL of every other character.
  if (start == std::string_view("\xFF\xFE\0\0", 4) ||
      start == std::string_view("\0\0\xFE\xFF", 4)) {
    encoding_ = encoding::utf8;
    not_text_ = utf32_ = true;
  } else if (start.starts_with("\xEF\xBB\xBF")) {
    encoding_ = encoding::utf8;
    at_ += 3;
  } else if (start.starts_with("\xFF\xFE")) {
    encoding_ = encoding::utf16le;
    at_ += 2;
  } else if (start.starts_with("\xFE\xFF")) {
    encoding_ = encoding::utf16be;
    at_ += 2;
  } else {
    encoding_ = encoding::utf8;
    // Text of UTF-16 or UTF-32 without a mark is largely NUL bytes: read as
    // UTF-8, every line of it would be refused for nothing. A NUL here and
    // there is a damaged line, named on its own.
    const auto nuls = std::count(buffer_.data() + at_, buffer_.data() + end_, '\0');
    if (nuls > 0 && std::size_t(nuls) * 4 >= end_ - at_)
      not_text_ = true;
  }
}

bool list_reader::next(list_line& line) {
  if (encoding_ == encoding::unknown)
    find_encoding();
  if (not_text_)
    return false;
  return encoding_ == encoding::utf8 ? next_utf8(line) : next_utf16(line);
}

bool list_reader::next_utf8(list_line& line) {
  std::string bytes;
  std::size_t characters = 0;
  bool kept = true, any = false;
  for (;;) {
    if (at_ == end_ && !fill()) {
      if (!any)
        return false;
      break;
    }
    any = true;
    const char* from = buffer_.data() + at_;
    const char* nl = static_cast<const char*>(std::memchr(from, '\n', end_ - at_));
    const std::size_t n = nl ? std::size_t(nl - from) : end_ - at_;
    if (kept && bytes.size() + n <= longest_bytes_) {
      bytes.append(from, n);
    } else {
      if (kept) {
        characters = std::size_t(
            std::count_if(bytes.begin(), bytes.end(), [](char c) { return !is_continuation(c); }));
        bytes.clear();
        kept = false;
      }
      characters += std::size_t(
          std::count_if(from, from + n, [](char c) { return !is_continuation(c) && c != '\r'; }));
    }
    at_ += n + (nl ? 1 : 0);
    if (nl)
      break;
  }
  line = list_line{++number_, {}, true, 0, false};
  if (!kept) {
    line.too_long = characters;
    return true;
  }
  if (!bytes.empty() && bytes.back() == '\r')
    bytes.pop_back();
  if (bytes.find('\0') != std::string::npos) {
    line.nul = true;
    return true;
  }
  if (!utf8::decode(bytes, line.text)) {
    line.text.clear();
    line.utf8 = false;
  }
  return true;
}

bool list_reader::next_utf16(list_line& line) {
  const bool little = encoding_ == encoding::utf16le;
  std::u16string text;
  std::size_t characters = 0;
  bool kept = true, any = false, odd = false;
  for (;;) {
    if (end_ - at_ < 2 && !fill()) {
      // An odd byte at the very end is half a character: not text.
      if (end_ - at_ == 1) {
        at_ = end_;
        any = odd = true;
      }
      if (!any)
        return false;
      break;
    }
    if (end_ - at_ < 2)
      continue;
    any = true;
    const auto b0 = static_cast<unsigned char>(buffer_[at_]);
    const auto b1 = static_cast<unsigned char>(buffer_[at_ + 1]);
    at_ += 2;
    const char16_t u = little ? char16_t(b0 | b1 << 8) : char16_t(b0 << 8 | b1);
    if (u == u'\n')
      break;
    if (kept && text.size() < longest_bytes_) {
      text += u;
    } else {
      if (kept) {
        characters = std::size_t(std::count_if(
            text.begin(), text.end(), [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; }));
        text.clear();
        kept = false;
      }
      characters += (u < 0xDC00 || u > 0xDFFF) && u != u'\r';
    }
  }
  line = list_line{++number_, {}, true, 0, false};
  if (!kept) {
    line.too_long = characters;
    return true;
  }
  if (odd) {
    line.utf8 = false;
    return true;
  }
  if (!text.empty() && text.back() == u'\r')
    text.pop_back();
  if (text.find(u'\0') != std::u16string::npos) {
    line.nul = true;
    return true;
  }
  // Surrogates only in pairs.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
    if (low || (high && (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF))) {
      line.utf8 = false;
      return true;
    }
    if (high)
      ++i;
  }
  line.text = std::move(text);
  return true;
}
