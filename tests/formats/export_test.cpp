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

#include <regex>
#include <string>

namespace {

symbol_drawing drawn(const std::u16string& text) {
  code39::loadpatterns();
  return symbol_of(text, plain_upper);
}

std::string narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s)
    out += c < 0x80 ? char(c) : '?';
  return out;
}

std::size_t black_bands(const symbol_drawing& s) {
  std::size_t n = 0;
  for (const band& b : s.bands)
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
  const auto moves = std::count(svg.begin(), svg.end(), 'M');
  EXPECT_EQ(std::size_t(moves), black_bands(s));
  EXPECT_EQ(std::size_t(moves), 7u * 5);
  // The first bar stands after the quiet zone, the bars' tops on its edge.
  EXPECT_NE(svg.find("d=\"M200 200h20v500h-20z"), std::string::npos);
}

TEST(SymbolSvg, RefusedTextHasNoDocument) { EXPECT_EQ(symbol_svg(drawn(u"a\u00E7")), ""); }

TEST(SymbolBitmap, WholePixelModulesAndQuietZoneAtEachResolution) {
  const symbol_drawing s = drawn(u"CODICE A BARRE");
  const int modules = s.width / code39::narrow_width;
  const struct {
    int dpi, n;
  } cases[] = {{600, 8}, {300, 4}, {72, 1}, {203, 3}, {1200, 17}, {2400, 33}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.dpi) + " dpi");
    const symbol_bitmap b = bitmap_of(s, t.dpi);
    EXPECT_EQ(b.width, modules * t.n);
    EXPECT_EQ(b.height, int(std::lround(900.0 * t.dpi / 1440)));
    ASSERT_EQ(b.bars.size(), black_bands(s));
    EXPECT_EQ(b.bars.front().left, 10 * t.n);
    EXPECT_EQ(b.width - b.bars.back().right, 10 * t.n);
    for (const dot_rect& d : b.bars) {
      const int w = d.right - d.left;
      EXPECT_TRUE(w == t.n || w == 2 * t.n) << w;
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
  const std::size_t count = std::stoul(file.substr(xref + 7));
  EXPECT_EQ(count, 7u);
  std::size_t at = file.find('\n', xref + 5) + 1 + 20;
  for (std::size_t object = 1; object < count; ++object, at += 20) {
    SCOPED_TRACE("object " + std::to_string(object));
    const std::size_t offset = std::stoul(file.substr(at, 10));
    EXPECT_EQ(
        file.compare(offset, std::to_string(object).size() + 6, std::to_string(object) + " 0 obj"),
        0);
  }
  const std::size_t start = file.find("startxref\n");
  EXPECT_EQ(std::stoul(file.substr(start + 10)), xref);
}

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

TEST(FileName, EveryLineNumberFieldIsReplaced) {
  EXPECT_EQ(batch::file_name(u"out/{n}.svg", 12), u"out/12.svg");
  EXPECT_EQ(batch::file_name(u"{n}/{n}-x{n}.png", 3), u"3/3-x3.png");
  EXPECT_EQ(batch::file_name(u"all.pdf", 3), u"all.pdf");
  EXPECT_EQ(batch::file_name(u"{N}{n", 3), u"{N}{n");
  EXPECT_TRUE(batch::has_line_number(u"a{n}.svg"));
  EXPECT_FALSE(batch::has_line_number(u"a{N}.svg"));
}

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
    SCOPED_TRACE(narrow(t.path));
    EXPECT_EQ(format_of(t.path), t.f);
  }
}

TEST(SymbolForExport, RefusedAndTooLongTextsSayWhy) {
  code39::loadpatterns();
  const auto german_upper = [](const std::u16string& s) {
    std::u16string out;
    for (char16_t c : plain_upper(s))
      out += c == u'\u00DF' ? std::u16string(u"SS") : std::u16string(1, c);
    return out;
  };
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
      EXPECT_NE(why.find(t.says), std::u16string::npos) << narrow(why);
      EXPECT_EQ(s.width, 0);
      EXPECT_EQ(why.find(u'\n'), std::u16string::npos);
    }
  }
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
    const batch::print_drawing d = batch::drawing_for_print(t.text, plain_upper, t.options);
    if (!t.says.empty()) {
      EXPECT_NE(d.problem.find(t.says), std::u16string::npos) << narrow(d.problem);
      EXPECT_TRUE(d.whole.empty());
      continue;
    }
    EXPECT_EQ(d.problem, u"");
    const std::size_t characters = t.text.size() + 2 + (t.options.check_character ? 1 : 0);
    ASSERT_TRUE(d.whole.bounds());
    EXPECT_EQ(d.whole.bounds()->left + d.whole.bounds()->width, 50 + int(characters) * 260);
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
      << narrow(said[0]);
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
  const auto fail = [](const std::u16string& m) { ADD_FAILURE() << narrow(m); };
  EXPECT_EQ(batch::run_batch(batch::read_list("A\nB"), plain_upper, write, fail),
            batch::exit_written);
  EXPECT_EQ(calls, 2u);
  EXPECT_EQ(batch::export_text(u"abc", plain_upper, write, fail), batch::exit_written);
  std::u16string said;
  EXPECT_EQ(batch::export_text(u"a\u00E7", plain_upper, write,
                               [&](const std::u16string& m) { said = m; }),
            batch::exit_failed);
  EXPECT_EQ(said.rfind(u"quendle: caratteri non ammessi", 0), 0u) << narrow(said);
  EXPECT_EQ(calls, 3u);
}

TEST(Messages, UsageNamesEveryFormOfTheCommand) {
  const std::u16string u = messages::usage(u".svg, .pdf o .png");
  for (const char16_t* form :
       {u"--export FILE [--dpi N] TESTO", u"--batch ELENCO --export SCHEMA [--dpi N]",
        u"--print [--printer NOME] [--copies N] TESTO", u"--help | --version", u"{n}",
        u".svg, .pdf o .png", u"86 caratteri"})
    EXPECT_NE(u.find(form), std::u16string::npos) << narrow(form);
  EXPECT_EQ(messages::one_line(messages::no_printer()).find(u'\n'), std::u16string::npos);
}
