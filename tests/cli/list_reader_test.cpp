/*
 * Checks how a list of bytes is cut into numbered lines of UTF-16 text, whatever its encoding and
 * line endings. Bytes go from a string through a source that hands out a few at a time, into the
 * reader, and come back as collected lines plus two verdicts on the whole list. The tests keep
 * apart what spoils one line, such as a bad byte, a NUL or too great a length, from what makes the
 * whole list unreadable. In the first case the lines after it must still come back.
 */
#include "cli/list_reader.h"

#include <gtest/gtest.h>

namespace {

// A list handed over a few bytes at a time, as a pipe would.
class pieces : public byte_source {
public:
  pieces(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}
  std::size_t read(char* buffer, std::size_t size) override {
    // The last term reaches 0 once all bytes are handed out, and a read of 0 is how the end shows.
    // It also keeps at_ from passing the end, where copy would throw.
    const std::size_t n = std::min({size, step_, bytes_.size() - at_});
    bytes_.copy(buffer, n, at_);
    at_ += n;
    return n;
  }
  bool failed() const override { return false; }

private:
  std::string bytes_;
  // Only at_ starts at 0 here; step_ has its value from the constructor.
  std::size_t step_, at_ = 0;
};

struct read_back {
  std::vector<list_line> lines;
  // The initializer belongs to utf32 alone, so read_all gives not_text its false explicitly.
  bool not_text, utf32 = false;
};

read_back read_all(const std::string& bytes, std::size_t step = 1 << 20) {
  pieces in(bytes, step);
  list_reader reader(in, 86);
  read_back out{{}, false};
  list_line line;
  // The verdicts are taken after the last line, when the reader has seen all it is going to read.
  while (reader.next(line))
    out.lines.push_back(line);
  out.not_text = reader.not_text();
  out.utf32 = reader.utf32();
  return out;
}

std::string utf16(const std::u16string& s, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t c : s) {
    // Works on code units, so a surrogate pair becomes two units and four bytes. "A" is 0x0041: 41
    // 00 when little, 00 41 when big.
    const char lo = char(c & 0xFF), hi = char(c >> 8);
    out += little ? lo : hi;
    out += little ? hi : lo;
  }
  return out;
}

TEST(ListReader, LinesOfEveryEncodingAndEnding) {
  const struct {
    const char* row;
    std::string bytes;
    std::vector<std::u16string> texts;
  } cases[] = {
      {"LF", "UNO\nDUE\n", {u"UNO", u"DUE"}},
      {"CRLF, no final newline", "UNO\r\nDUE", {u"UNO", u"DUE"}},
      {"a UTF-8 byte-order mark skipped", "\xEF\xBB\xBFUNO\n", {u"UNO"}},
      {"empty lines kept", "A\n\n\nB\n", {u"A", u"", u"", u"B"}},
      {"UTF-8 letters", "caff\xC3\xA8\n", {u"caff\u00E8"}},
      {"UTF-16 LE, as Notepad saves Unicode",
       utf16(u"UNO\r\nDUE\r\nTRE\u00E8", true),
       {u"UNO", u"DUE", u"TRE\u00E8"}},
      {"UTF-16 BE", utf16(u"UNO\nDUE\n", false), {u"UNO", u"DUE"}},
      {"UTF-16 with a pair", utf16(u"A\U0001F600\n", true), {u"A\U0001F600"}},
      {"an empty list", "", {}},
  };
  // One and three bytes a read split marks, CRLF pairs, letters and UTF-16 units between two
  // reads; the lines must not depend on where the cuts fall.
  for (const auto& t : cases)
    for (std::size_t step : {std::size_t(1), std::size_t(3), std::size_t(1) << 20}) {
      SCOPED_TRACE(std::string(t.row) + ", " + std::to_string(step) + " bytes a read");
      const read_back got = read_all(t.bytes, step);
      EXPECT_FALSE(got.not_text);
      // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
      // i.
      ASSERT_EQ(got.lines.size(), t.texts.size());
      for (std::size_t i = 0; i < t.texts.size(); ++i) {
        EXPECT_EQ(got.lines[i].number, i + 1);
        EXPECT_TRUE(got.lines[i].utf8);
        EXPECT_EQ(got.lines[i].text, t.texts[i]);
      }
    }
}

TEST(ListReader, LinesThatAreNotTextAreNamedOneByOne) {
  const read_back got = read_all("UNO\n\xFF\nTRE\n");
  ASSERT_EQ(got.lines.size(), 3u);
  EXPECT_FALSE(got.lines[1].utf8);
  EXPECT_TRUE(got.lines[2].utf8);
  // A lone surrogate in UTF-16, and half a character at the end.
  std::string lone = utf16(u"A\n", true);
  // Bytes 00 D8 are the unit D800 with no partner, 0A 00 the newline. The length is given because
  // the literal starts with a NUL, which would otherwise end it at once.
  lone += std::string("\x00\xD8\n\x00", 4);
  // A single byte, half a UTF-16 unit: it must come back as a third line marked bad, not vanish.
  lone += "B";
  const read_back g16 = read_all(lone);
  ASSERT_EQ(g16.lines.size(), 3u);
  EXPECT_TRUE(g16.lines[0].utf8);
  EXPECT_FALSE(g16.lines[1].utf8);
  EXPECT_FALSE(g16.lines[2].utf8);
}

TEST(ListReader, AListInAnotherEncodingIsSaidOnce) {
  // UTF-16 without its mark, and UTF-32: NUL bytes all through.
  const read_back got = read_all(std::string("U\0N\0O\0\n\0", 8));
  EXPECT_TRUE(got.not_text);
  EXPECT_TRUE(got.lines.empty());
  EXPECT_FALSE(got.utf32);
  // UTF-32 with its mark, which starts as UTF-16 LE's does: read as UTF-16
  // it would make "\0A\0" of "A".
  for (const std::string& bytes : {std::string("\xFF\xFE\0\0A\0\0\0\n\0\0\0", 12),
                                   std::string("\0\0\xFE\xFF\0\0\0A\0\0\0\n", 12)})
    for (std::size_t step : {std::size_t(1), std::size_t(1) << 20}) {
      // FF FE alone would pass for UTF-16 LE, so the two zero bytes after it decide; at one byte a
      // read they arrive in later reads.
      const read_back u32 = read_all(bytes, step);
      EXPECT_TRUE(u32.not_text);
      EXPECT_TRUE(u32.utf32);
      EXPECT_TRUE(u32.lines.empty());
    }
}

TEST(ListReader, ANulInALineIsNamedOnItsLine) {
  // A UTF-8 list with one damaged line is still a UTF-8 list.
  const read_back got = read_all(std::string("UNO\nDUE\nT\0RE\nQUATTRO\n", 21));
  EXPECT_FALSE(got.not_text);
  ASSERT_EQ(got.lines.size(), 4u);
  EXPECT_FALSE(got.lines[1].nul);
  EXPECT_TRUE(got.lines[2].nul);
  EXPECT_TRUE(got.lines[2].text.empty());
  EXPECT_EQ(got.lines[3].text, u"QUATTRO");
  // UTF-16 after its mark, U+0000 on the second line.
  const read_back g16 = read_all(utf16(std::u16string(u"A\nB\0\nC", 6), true));
  ASSERT_EQ(g16.lines.size(), 3u);
  EXPECT_FALSE(g16.lines[0].nul);
  EXPECT_TRUE(g16.lines[1].nul);
  EXPECT_EQ(g16.lines[2].text, u"C");
}

TEST(ListReader, ALineTooLongIsCountedNotKept) {
  const std::string huge(100000, 'A');
  const read_back got =
      read_all("UNO\n" + huge + "\r\n" + std::string(500, '\xC3') + "\nDUE", 4096);
  ASSERT_EQ(got.lines.size(), 4u);
  // The length leaves out the line ending: 100000 letters are counted, not the "\r" after them.
  EXPECT_EQ(got.lines[1].too_long, 100000u);
  EXPECT_TRUE(got.lines[1].text.empty());
  EXPECT_EQ(got.lines[3].text, u"DUE");
  // Ninety characters are still a line, for the bound to name.
  const read_back ninety = read_all(std::string(90, '0'));
  ASSERT_EQ(ninety.lines.size(), 1u);
  EXPECT_EQ(ninety.lines[0].too_long, 0u);
  EXPECT_EQ(ninety.lines[0].text.size(), 90u);
}

} // namespace
