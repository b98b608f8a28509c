#include "cli/batch.h"
#include "code39/patterns.h"
#include "formats/symbol_bitmap.h"
#include "formats/symbol_pdf.h"
#include "formats/symbol_svg.h"
#include "messages/messages.h"
#include "model/layout.h"
#include "model/symbol_drawing.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

namespace {

// Loads the table on each call, so a test using it needs no set-up. A refused text still returns a
// drawing, which the SVG answers with an empty string and the PDF leaves out.
symbol_drawing drawn(const std::u16string& text) {
  code39::loadpatterns();
  return symbol_of(text, plain_upper);
}

// Bands that are not white become the shapes in the SVG and the bars in the bitmap, so white ones
// are left out of the count.
std::size_t black_bands(const symbol_drawing& s) {
  std::size_t n = 0;
  for (const twips_rect& b : s.bands)
    n += b.c != code39::white;
  return n;
}

} // namespace

TEST(SymbolSvg, SizeInMillimetresViewBoxInTwipsOneRectangleABar) {
  const symbol_drawing s = drawn(u"AB-12");
  const std::string svg = symbol_svg(s);
  // 7 characters of 260 twips less the last gap, and the quiet zones.
  ASSERT_EQ(s.width, 7 * 260 - 20 + 400);
  ASSERT_EQ(s.height, 900);
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(svg, m, std::regex(R"re(width="([0-9.]+)mm" height="([0-9.]+)mm")re")));
  EXPECT_NEAR(std::stod(m[1]), s.width * 25.4 / 1440, 0.0005);
  EXPECT_NEAR(std::stod(m[2]), s.height * 25.4 / 1440, 0.0005);
  EXPECT_NE(svg.find("viewBox=\"0 0 2200 900\""), std::string::npos);
  // Each bar is a subpath opened by one capital M, so counting that letter counts bars; the small
  // letters of the mm units do not disturb it.
  const auto moves = std::count(svg.begin(), svg.end(), 'M');
  EXPECT_EQ(std::size_t(moves), black_bands(s));
  // Nine elements alternate, beginning and ending with a bar, so each character has five bars: 35
  // for five characters with start and stop.
  EXPECT_EQ(std::size_t(moves), 7u * 5);
  // The first bar stands after the quiet zone, the bars' tops on its edge.
  EXPECT_NE(svg.find("d=\"M200 200h20v500h-20z"), std::string::npos);
}

TEST(SymbolSvg, RefusedTextHasNoDocument) { EXPECT_EQ(symbol_svg(drawn(u"a\u00E7")), ""); }

TEST(SymbolBitmap, WholePixelModulesAndQuietZoneAtEachResolution) {
  const symbol_drawing s = drawn(u"CODICE A BARRE");
  const int modules = s.width / code39::narrow_width;
  // n is the narrow width of 20 twips rounded to whole pixels, 20 * dpi / 1440: 8.33 gives 8 at
  // 600 dpi, 2.82 gives 3 at 203. Everything across is a multiple of n, so the image can differ
  // from the exact width: 4540 twips are 227 modules, or 1816 pixels at 600 dpi instead of 1892.
  const struct {
    int dpi, n;
  } cases[] = {{600, 8}, {300, 4}, {72, 1}, {203, 3}, {1200, 17}, {2400, 33}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.dpi) + " dpi");
    const symbol_bitmap b = bitmap_of(s, t.dpi);
    EXPECT_EQ(b.width, modules * t.n);
    // Heights do not follow the module grid but are scaled straight from twips. At 600 dpi the
    // image is 375 pixels high and the bars run from 83 to 292.
    EXPECT_EQ(b.height, int(std::lround(900.0 * t.dpi / 1440)));
    ASSERT_EQ(b.bars.size(), black_bands(s));
    EXPECT_EQ(b.bars.front().left, 10 * t.n);
    EXPECT_EQ(b.width - b.bars.back().right, 10 * t.n);
    for (const dot_rect& d : b.bars) {
      // n or 2n across (whole_dots_test), on the module grid.
      EXPECT_EQ(d.left % t.n, 0);
      EXPECT_EQ(d.top, int(std::lround(200.0 * t.dpi / 1440)));
      EXPECT_EQ(d.bottom, int(std::lround(700.0 * t.dpi / 1440)));
    }
  }
  EXPECT_EQ(bitmap_of(s, 600).dots_per_metre(), 23622);
  EXPECT_EQ(bitmap_of(s, 300).dots_per_metre(), 11811);
}

TEST(SymbolPdf, PagesTheSymbolsSizeAndAnExactCrossReference) {
  symbol_pdf pdf;
  const symbol_drawing one = drawn(u"A"), two = drawn(u"QUENDLE 2");
  pdf.add_page(one);
  pdf.add_page(drawn(u"\u00E7")); // refused: no page
  pdf.add_page(two);
  EXPECT_EQ(pdf.pages(), 2u);
  const std::string file = pdf.finish();
  EXPECT_EQ(pdf.pages(), 0u);
  EXPECT_EQ(file.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_NE(file.find("/Count 2 "), std::string::npos);
  // 1160 x 900 twips are 58 x 45 points; 8 characters more are 104 points more.
  EXPECT_NE(file.find("/MediaBox [0 0 58 45]"), std::string::npos);
  EXPECT_NE(file.find("/MediaBox [0 0 162 45]"), std::string::npos);
  EXPECT_EQ(file.find("/Image"), std::string::npos);
  // Every cross-reference entry points at its object.
  const std::size_t xref = file.find("xref\n0 ");
  ASSERT_NE(xref, std::string::npos);
  // Skips the seven characters of the search text to read the number of entries. It includes entry
  // 0, the head of the free list, so the file has six objects.
  const std::size_t count = std::stoul(file.substr(xref + 7));
  EXPECT_EQ(count, 7u);
  // Moves to the first entry and then past it: entries are 20 bytes each, and entry 0 points at no
  // object.
  std::size_t at = file.find('\n', xref + 5) + 1 + 20;
  for (std::size_t object = 1; object < count; ++object, at += 20) {
    SCOPED_TRACE("object " + std::to_string(object));
    // The first ten characters of an entry are a byte offset. It has to land exactly on the
    // object's number; one byte off and the comparison fails.
    const std::size_t offset = std::stoul(file.substr(at, 10));
    EXPECT_EQ(
        file.compare(offset, std::to_string(object).size() + 6, std::to_string(object) + " 0 obj"),
        0);
  }
  const std::size_t start = file.find("startxref\n");
  EXPECT_EQ(std::stoul(file.substr(start + 10)), xref);
}

// A newline ends a line and does not open another: "A\nB\n" has two lines, "\n" has one empty line
// and an empty file has none. A carriage return is dropped only before a newline, and a leading
// byte-order mark is not part of the text.
TEST(ReadList, LinesOfUtf8WithEitherEndingAndOptionalFinalNewline) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::u16string> texts;
  } cases[] = {
      {"lf", "A\nB\n", {u"A", u"B"}},
      {"crlf", "A\r\nB\r\n", {u"A", u"B"}},
      {"no final newline", "A\r\nB", {u"A", u"B"}},
      {"mixed", "A\nB\r\nC", {u"A", u"B", u"C"}},
      {"empty file", "", {}},
      {"one empty line", "\n", {u""}},
      {"empty line kept for numbering", "A\n\nB\n", {u"A", u"", u"B"}},
      {"byte-order mark", "\xEF\xBB\xBFX\n", {u"X"}},
      {"two-byte", "caf\xC3\xA9\n", {u"caf\u00E9"}},
      {"three-byte", "\xE2\x82\xAC", {u"\u20AC"}},
      {"four-byte is a pair", "\xF0\x9F\x98\x80", {u"\U0001F600"}},
      {"lone carriage return stays", "A\rB", {u"A\rB"}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    const std::vector<batch::list_line> lines = batch::read_list(t.bytes);
    ASSERT_EQ(lines.size(), t.texts.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].number, i + 1);
      EXPECT_TRUE(lines[i].utf8);
      EXPECT_EQ(lines[i].text, t.texts[i]);
    }
  }
}

// A sequence cut short must not take the newline after it as its next byte. Otherwise OK2 would
// join the bad line and two lines would come back instead of three.
TEST(ReadList, BytesThatAreNotUtf8MarkOnlyTheirLine) {
  const char* bad[] = {"\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                       "\xFF", "\x80",     "ab\xE2\x82"};
  for (const char* b : bad) {
    SCOPED_TRACE(b);
    const auto lines = batch::read_list(std::string("OK\n") + b + "\nOK2");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].utf8);
    EXPECT_FALSE(lines[1].utf8);
    EXPECT_EQ(lines[1].number, 2u);
    EXPECT_TRUE(lines[2].utf8);
    EXPECT_EQ(lines[2].text, u"OK2");
  }
}

// Only the exact lower-case {n} is a field. A name without one comes back unchanged, so it is the
// same for every line; has_line_number() lets a caller tell the two apart.
TEST(FileName, EveryLineNumberFieldIsReplaced) {
  EXPECT_EQ(batch::file_name("out/{n}.svg", 12), "out/12.svg");
  EXPECT_EQ(batch::file_name("{n}/{n}-x{n}.png", 3), "3/3-x3.png");
  EXPECT_EQ(batch::file_name("all.pdf", 3), "all.pdf");
  EXPECT_EQ(batch::file_name("{N}{n", 3), "{N}{n");
  EXPECT_TRUE(batch::has_line_number("a{n}.svg"));
  EXPECT_FALSE(batch::has_line_number("a{N}.svg"));
}

// A dot in a folder name, as in a.svg/b, gives no format, and neither does the bare word svg
// without a dot.
TEST(FormatOf, ByExtensionInAnyCase) {
  const struct {
    std::u16string path;
    file_format f;
  } cases[] = {{u"a.svg", file_format::svg},      {u"A.SVG", file_format::svg},
               {u"x/y.Pdf", file_format::pdf},    {u"y.png", file_format::png},
               {u"y.emf", file_format::emf},      {u"y.jpg", file_format::unknown},
               {u"svg", file_format::unknown},    {u"a.svg/b", file_format::unknown},
               {u"a.d\\b", file_format::unknown}, {u"", file_format::unknown}};
  for (const auto& t : cases) {
    SCOPED_TRACE(ascii_of(t.path));
    EXPECT_EQ(format_of(t.path), t.f);
  }
}

// The limit is 86 characters and also holds after upper-casing: 44 sharp s become 88 letters. A
// surrogate pair is one character here, so the one after 80 letters stands at position 81. The
// refused character is quoted as typed, in lower case.
TEST(SymbolForExport, RefusedAndTooLongTextsSayWhy) {
  code39::loadpatterns();
  const struct {
    const char* name;
    std::u16string text;
    std::u16string says; // empty: drawn
  } cases[] = {
      {"at the bound", std::u16string(86, u'A'), u""},
      {"one past", std::u16string(87, u'A'), u"87 caratteri"},
      {"a million", std::u16string(1000000, u'A'), u"1000000 caratteri"},
      {"pairs count once", std::u16string(80, u'A') + u"\U0001F600", u"alla posizione 81"},
      {"upper-casing lengthens", std::u16string(44, u'\u00DF'), u"88 caratteri"},
      {"refused", u"AB\u00E7D", u"\u00AB\u00E7\u00BB alla posizione 3"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    symbol_drawing s;
    const std::u16string why = batch::symbol_for_export(t.text, german_upper, s);
    if (t.says.empty()) {
      EXPECT_EQ(why, u"");
      EXPECT_TRUE(s.outcome.drawn());
      EXPECT_GT(s.width, 0);
    } else {
      EXPECT_NE(why.find(t.says), std::u16string::npos) << ascii_of(why);
      EXPECT_EQ(s.width, 0);
      EXPECT_EQ(why.find(u'\n'), std::u16string::npos);
    }
  }
}

// In full ASCII a character that Code 39 lacks takes two places, and the bound of 86 applies to
// the places used: 43 small letters fill it, while 85 capitals and one # make 87. A text already
// over 86 as typed gets the plain message without a second count.
TEST(SymbolForExport, FullAsciiBoundCountsTheSymbolsCharactersAndSaysSo) {
  code39::loadpatterns();
  symbol_options full;
  full.full_ascii = true;
  symbol_options checked = full;
  checked.check_character = true;
  symbol_options wide = full;
  wide.ratio_tenths = 30;
  const struct {
    const char* name;
    std::u16string text;
    symbol_options options;
    std::u16string says; // empty: drawn
  } cases[] = {
      {"43 pairs are 86", std::u16string(43, u'a'), full, u""},
      {"44 pairs are 88", std::u16string(44, u'a'), full,
       u"44 caratteri scritti, 88 nel codice a barre (in ASCII completo ogni carattere che Code "
       u"39 non ha ne occupa due), un codice a barre ne porta al massimo 86"},
      {"one pair past", std::u16string(85, u'A') + u"#", full, u"87 nel codice a barre"},
      {"the check character does not count", std::u16string(43, u'a'), checked, u""},
      {"nor does the ratio", std::u16string(43, u'a'), wide, u""},
      {"too long as typed", std::u16string(87, u'A'), full, u"testo troppo lungo: 87 caratteri,"},
      {"past ASCII, refused as typed", u"caff\u00E8", full,
       u"\u00AB\u00E8\u00BB alla posizione 5 (Code 39 esteso (ASCII completo) accetta solo i "
       u"caratteri ASCII"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    symbol_drawing s;
    const std::u16string why = batch::symbol_for_export(t.text, plain_upper, s, t.options);
    if (t.says.empty()) {
      EXPECT_EQ(ascii_of(why), "");
      EXPECT_TRUE(s.outcome.drawn());
    } else {
      EXPECT_NE(why.find(t.says), std::u16string::npos) << ascii_of(why);
      EXPECT_EQ(s.width, 0);
    }
  }
}

TEST(RunBatch, RefusedLinesAreNamedTheRestWritten) {
  code39::loadpatterns();
  const auto lines = batch::read_list("UNO\r\ncaf\xC3\xA9\r\n\xFF\r\n" + std::string(90, 'X') +
                                      "\r\nCINQUE\r\nSEI");
  std::vector<std::size_t> written;
  std::vector<std::u16string> said;
  const auto write = [&](const symbol_drawing& s, std::size_t n) -> std::u16string {
    EXPECT_TRUE(s.outcome.drawn());
    if (n == 6)
      return messages::not_written(u"out/6.svg", write_problem::disk_full);
    written.push_back(n);
    return {};
  };
  const int status = batch::run_batch(lines, plain_upper, write,
                                      [&](const std::u16string& m) { said.push_back(m); });
  EXPECT_EQ(status, batch::exit_failed);
  EXPECT_EQ(written, (std::vector<std::size_t>{1, 5}));
  ASSERT_EQ(said.size(), 4u);
  EXPECT_EQ(said[0].rfind(u"riga 2: caratteri non ammessi in Code 39: \u00AB\u00C9\u00BB", 0),
            std::u16string::npos); // named as typed, not as upper-cased
  EXPECT_EQ(said[0].rfind(u"riga 2: caratteri non ammessi in Code 39: \u00AB\u00E9\u00BB alla "
                          u"posizione 4",
                          0),
            0u)
      << ascii_of(said[0]);
  EXPECT_EQ(said[1], u"riga 3: non \u00E8 testo UTF-8");
  EXPECT_EQ(said[2].rfind(u"riga 4: testo troppo lungo: 90 caratteri", 0), 0u);
  EXPECT_EQ(said[3],
            u"riga 6: impossibile scrivere \u00ABout/6.svg\u00BB: spazio esaurito sul disco");
}

TEST(RunBatch, AllWrittenIsSuccess) {
  code39::loadpatterns();
  std::size_t calls = 0;
  const auto write = [&](const symbol_drawing&, std::size_t) {
    ++calls;
    return std::u16string();
  };
  const auto fail = [](const std::u16string& m) { ADD_FAILURE() << ascii_of(m); };
  EXPECT_EQ(batch::run_batch(batch::read_list("A\nB"), plain_upper, write, fail),
            batch::exit_written);
  EXPECT_EQ(calls, 2u);
  // A single text goes through the same writer, but its message starts with the program's name
  // instead of a line number. The refused text never reaches the writer, so calls ends at 2 + 1 =
  // 3.
  EXPECT_EQ(batch::export_text(u"abc", plain_upper, write, fail), batch::exit_written);
  std::u16string said;
  EXPECT_EQ(batch::export_text(u"a\u00E7", plain_upper, write,
                               [&](const std::u16string& m) { said = m; }),
            batch::exit_failed);
  EXPECT_EQ(said.rfind(u"quendle: caratteri non ammessi", 0), 0u) << ascii_of(said);
  EXPECT_EQ(calls, 3u);
}

namespace {

// The batch's one PDF file, as a platform would write it: what reaches it
// and when.
struct recorded_file {
  int opened = 0, committed = 0;
  std::string bytes;
  std::vector<std::size_t> lines_read_at_append; // upper-casings done by then
  std::u16string answer;                         // what commit says
};

// The batch owns the sink and the test never holds it, so all that happens is recorded in an
// object outside. That object and the counter are kept by reference and must outlive the sink.
class recording_file : public file_sink {
public:
  recording_file(recorded_file& r, const std::size_t& lines_read)
      : r_(r), lines_read_(lines_read) {}
  void append(std::string_view bytes) override {
    r_.bytes += bytes;
    r_.lines_read_at_append.push_back(lines_read_);
  }
  std::u16string commit() override {
    ++r_.committed;
    return r_.answer;
  }

private:
  recorded_file& r_;
  const std::size_t& lines_read_;
};

} // namespace

TEST(RunBatchIntoPdf, EachPageGoesOutAsItIsMadeAndTheFileIsNamedOnceWhole) {
  code39::loadpatterns();
  std::string list;
  for (int n = 1; n <= 300; ++n) {
    list += n == 7 ? std::string("caf\xC3\xA9") : 'L' + std::to_string(n);
    list += '\n';
  }
  std::size_t lines_read = 0;
  const auto counting_upper = [&](const std::u16string& s) {
    ++lines_read;
    return plain_upper(s);
  };
  recorded_file file;
  std::vector<std::u16string> said;
  const int status = batch::run_batch_into_pdf(
      batch::read_list(list), counting_upper,
      [&] {
        ++file.opened;
        return std::make_unique<recording_file>(file, lines_read);
      },
      [&](const std::u16string& m) { said.push_back(m); });
  EXPECT_EQ(status, batch::exit_failed);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind(u"riga 7: ", 0), 0u) << ascii_of(said[0]);
  EXPECT_EQ(file.opened, 1);
  EXPECT_EQ(file.committed, 1);
  // Written while the lines are still being read, not held to the end.
  ASSERT_FALSE(file.lines_read_at_append.empty());
  // The first bytes must leave before half of the 300 lines are upper-cased. A PDF built whole in
  // memory first would show a number near 300.
  EXPECT_LT(file.lines_read_at_append.front(), 150u);
  // The bytes of the same PDF made in memory.
  symbol_pdf memory;
  for (const batch::list_line& line : batch::read_list(list))
    if (line.number != 7)
      memory.add_page(symbol_of(line.text, plain_upper));
  EXPECT_TRUE(file.bytes == memory.finish());
}

// The opener is not called before some line has been drawn. Here one line is refused for its
// character and the other for its bytes, so no file is opened.
TEST(RunBatchIntoPdf, NoLineDrawnOpensNoFile) {
  code39::loadpatterns();
  recorded_file file;
  std::size_t lines_read = 0;
  const int status = batch::run_batch_into_pdf(
      batch::read_list("caf\xC3\xA9\n\xFF\n"), plain_upper,
      [&] {
        ++file.opened;
        return std::make_unique<recording_file>(file, lines_read);
      },
      [](const std::u16string&) {});
  EXPECT_EQ(status, batch::exit_failed);
  EXPECT_EQ(file.opened, 0);
}

TEST(RunBatchIntoPdf, AFailedWriteIsToldAfterTheLines) {
  code39::loadpatterns();
  recorded_file file;
  // commit() will answer with this message. It makes the batch fail although both good lines were
  // drawn, and it is told last, without a line number.
  file.answer = messages::not_written(u"out/all.pdf", write_problem::disk_full);
  std::size_t lines_read = 0;
  std::vector<std::u16string> said;
  const int status = batch::run_batch_into_pdf(
      batch::read_list("A\n\xFF\nB"), plain_upper,
      [&] { return std::make_unique<recording_file>(file, lines_read); },
      [&](const std::u16string& m) { said.push_back(m); });
  EXPECT_EQ(status, batch::exit_failed);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], u"riga 2: non \u00E8 testo UTF-8");
  EXPECT_EQ(said[1].rfind(u"quendle: impossibile scrivere \u00ABout/all.pdf\u00BB", 0), 0u)
      << ascii_of(said[1]);
}

TEST(Messages, UsageNamesEveryFormOfTheCommand) {
  const std::u16string u = messages::usage(u".svg, .pdf o .png");
  for (const char16_t* form :
       {u"--export FILE [--dpi N] TESTO", u"--batch ELENCO --export SCHEMA [--dpi N]",
        u"--print [--printer NOME] [--copies N] TESTO", u"--help | -h | /? | --version", u"{n}",
        u".svg, .pdf o .png", u"86 caratteri", u"--batch -", u"UTF-16", u"un solo trattino", u"2,5",
        u"0,05"})
    EXPECT_NE(u.find(form), std::u16string::npos) << ascii_of(form);
  EXPECT_EQ(messages::one_line(messages::no_printer()).find(u'\n'), std::u16string::npos);
}

// What --print and Stampa put on the page passes the export's checks, and
// is the symbol drawn whole, however wide.
TEST(DrawingForPrint, TheExportsBoundAndTheWholeSymbol) {
  code39::loadpatterns();
  const struct {
    const char* name;
    std::u16string text;
    symbol_options options;
    std::u16string says; // empty: drawn
  } cases[] = {
      {"twenty", std::u16string(20, u'A'), {}, u""},
      {"at the bound, with a check character", std::u16string(86, u'A'), {false, true}, u""},
      {"one past", std::u16string(87, u'A'), {}, u"testo troppo lungo: 87 caratteri"},
      {"refused", u"A#", {}, u"\u00AB#\u00BB alla posizione 2"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    // Either problem is set and the drawing is empty, or problem is empty and the drawing is
    // whole.
    const batch::print_drawing d = batch::drawing_for_print(t.text, plain_upper, t.options);
    if (!t.says.empty()) {
      EXPECT_NE(d.problem.find(t.says), std::u16string::npos) << ascii_of(d.problem);
      EXPECT_TRUE(d.whole.empty());
      continue;
    }
    EXPECT_EQ(d.problem, u"");
    // Start, stop and the optional check character are added to the text. 86 letters with a check
    // character end at 50 + 89 * 260 = 23190. The bounds include the gap after the stop, which the
    // width of an exported symbol leaves out.
    const std::size_t characters = t.text.size() + 2 + (t.options.check_character ? 1 : 0);
    ASSERT_TRUE(d.whole.bounds());
    EXPECT_EQ(d.whole.bounds()->left + d.whole.bounds()->width, 50 + int(characters) * 260);
  }
}
