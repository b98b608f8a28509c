#include "cli/command_runner.h"

#include "messages/label_messages.h"
#include "model/builtin_templates.h"
#include "support/pdf_streams.h"
#include "support/qpdf_check.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The platform as a script's machine would be, kept in memory: files by
// their names' bytes, what was said, what was printed.
class fake_platform : public command_platform {
public:
  std::map<std::string, std::string> files;
  std::vector<std::u16string> said;
  std::u16string printed_out;
  // One entry for each page handed to print, so an unchanged size shows that a refused text never
  // reached the printer.
  std::vector<page_content> pages;
  // Set by a test to make out() report a failure; the text is still recorded.
  bool stdout_full = false;

  std::u16string upper(const std::u16string& text) override {
    std::u16string out = text;
    for (char16_t& c : out)
      if (c >= u'a' && c <= u'z')
        c = char16_t(c - u'a' + u'A');
    return out;
  }
  class held : public byte_source {
  public:
    explicit held(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t read(char* buffer, std::size_t size) override {
      const std::size_t n = bytes_.copy(buffer, size, at_);
      at_ += n;
      return n;
    }
    bool failed() const override { return false; }

  private:
    std::string bytes_;
    std::size_t at_ = 0;
  };
  std::unique_ptr<byte_source> open_list(const std::string& path, read_problem& why) override {
    const auto it = files.find(path);
    if (it == files.end()) {
      why = read_problem::missing;
      return nullptr;
    }
    return std::make_unique<held>(it->second);
  }
  std::u16string write_file(const std::string& path, const std::string& bytes, bool) override {
    files[path] = bytes;
    return {};
  }
  // Whole at its commit, as the platforms' are.
  class sink : public file_sink {
  public:
    sink(fake_platform& p, std::string path) : p_(p), path_(std::move(path)) {}
    void append(std::string_view bytes) override { bytes_ += bytes; }
    std::u16string commit() override {
      p_.files[path_] = bytes_;
      return {};
    }

  private:
    fake_platform& p_;
    std::string path_, bytes_;
  };
  std::unique_ptr<file_sink> open_file(const std::string& path) override {
    return std::make_unique<sink>(*this, path);
  }
  std::string image_bytes(file_format, const symbol_drawing&, int dpi) override {
    return "PNG " + std::to_string(dpi);
  }
  page_colors colours() override { return {0xF0F0F0, 0xFFFFFF}; }
  std::u16string print(const page_content& page, const std::string&, int) override {
    pages.push_back(page);
    return {};
  }
  void catch_interruptions() override {}
  // Printed on a 300-dpi printer, as a queue would get it.
  std::u16string print_labels(const label_run& run, const calibration& shift,
                              const std::string& printer, const page_seen& seen) override {
    printed_labels.emplace_back();
    label_printers.push_back(printer);
    label_shifts.push_back(shift);
    write_run_pdf(
        run, printer_medium(300, 300), shift, [this](const std::u16string& s) { return upper(s); },
        [this](std::string_view bytes) { printed_labels.back() += bytes; }, seen);
    return {};
  }
  std::u16string print_test_page(const label_template& sheet, const calibration& shift,
                                 const std::string& printer) override {
    printed_labels.emplace_back();
    label_printers.push_back(printer);
    label_shifts.push_back(shift);
    write_test_page_pdf(sheet, printer_medium(300, 300), shift,
                        [this](std::string_view bytes) { printed_labels.back() += bytes; });
    return {};
  }
  std::vector<std::string> printed_labels, label_printers;
  std::vector<calibration> label_shifts;
  bool out(const std::u16string& text) override {
    printed_out += text;
    return !stdout_full;
  }
  void err(const std::u16string& line) override { said.push_back(line); }
  bool writes_emf() const override { return false; }
  std::u16string formats() const override { return u".svg, .pdf o .png"; }
};

TEST(CommandRunner, ExportWritesTheFormatTheNameAsks) {
  fake_platform p;
  EXPECT_EQ(run_command({"--export", "a.svg", "Quendle 42"}, p), 0);
  EXPECT_EQ(run_command({"--export", "a.pdf", "Quendle 42"}, p), 0);
  EXPECT_EQ(run_command({"--export", "a.png", "--dpi", "300", "Quendle 42"}, p), 0);
  // operator[] makes an empty entry for a name that was not written, so a missing file fails the
  // comparison instead of throwing.
  EXPECT_TRUE(p.files["a.svg"].starts_with("<?xml"));
  EXPECT_TRUE(p.files["a.pdf"].starts_with("%PDF-"));
  p.files["list.txt"] = "UNO\nDUE\n";
  EXPECT_EQ(run_command({"--batch", "list.txt", "--export", "all.pdf"}, p), 0);
  EXPECT_TRUE(p.files["all.pdf"].starts_with("%PDF-"));
  EXPECT_EQ(p.files["a.png"], "PNG 300");
  // 20 twips are 4.17 pixels at 300 dpi: whole pixels print 4 % small.
  ASSERT_EQ(p.said.size(), 1u);
  EXPECT_TRUE(p.said[0].starts_with(u"quendle: a 300 punti per pollice il PNG si stampa largo"));
}

TEST(CommandRunner, NamesKeepTheirBytesAndMessagesShowThem) {
  fake_platform p;
  // Neither byte is valid UTF-8 in its place: if names went through a conversion with a
  // replacement character, both files would end up under one name.
  EXPECT_EQ(run_command({"--export", "y\xE0.svg", "A"}, p), 0);
  EXPECT_EQ(run_command({"--export", "y\xE8.svg", "B"}, p), 0);
  EXPECT_EQ(p.files.count("y\xE0.svg"), 1u);
  EXPECT_EQ(p.files.count("y\xE8.svg"), 1u);
  // The list does not exist, which gives status 2, and the message has to show the byte that
  // cannot be displayed.
  EXPECT_EQ(run_command({"--batch", "l\xE0.txt", "--export", "{n}.svg"}, p), 2);
  ASSERT_EQ(p.said.size(), 1u);
  EXPECT_NE(p.said[0].find(u"\u00ABl\\xE0.txt\u00BB"), std::u16string::npos);
}

TEST(CommandRunner, TextsThatAreNotUtf8AreNamedAsBytes) {
  fake_platform p;
  // A text with wrong bytes gives status 1, not 2: the command was well formed, but its text
  // cannot be drawn.
  EXPECT_EQ(run_command({"--export", "a.svg", "A\xE0"}, p), 1);
  ASSERT_EQ(p.said.size(), 1u);
  EXPECT_EQ(p.said[0], u"quendle: il testo \u00ABA\\xE0\u00BB non \u00E8 UTF-8");
  EXPECT_TRUE(p.files.empty());
}

TEST(CommandRunner, EmptyTextsMakeNoFile) {
  fake_platform p;
  EXPECT_EQ(run_command({"--export", "a.svg", ""}, p), 1);
  EXPECT_TRUE(p.files.empty());
  // Empty lines are skipped but still counted, so B on the fourth line goes to 4.svg and the names
  // match the numbers in the messages. The last newline does not begin a fifth line.
  p.files["list.txt"] = "A\n\n\nB\n";
  EXPECT_EQ(run_command({"--batch", "list.txt", "--export", "{n}.svg"}, p), 1);
  EXPECT_EQ(p.files.count("1.svg"), 1u);
  EXPECT_EQ(p.files.count("2.svg"), 0u);
  EXPECT_EQ(p.files.count("3.svg"), 0u);
  EXPECT_EQ(p.files.count("4.svg"), 1u);
  const std::vector<std::u16string> said = {
      u"quendle: testo vuoto: nessun codice a barre",
      u"riga 2: testo vuoto: nessun codice a barre",
      u"riga 3: testo vuoto: nessun codice a barre",
  };
  EXPECT_EQ(p.said, said);
  p.said.clear();
  p.files["empty.txt"] = "";
  EXPECT_EQ(run_command({"--batch", "empty.txt", "--export", "all.pdf"}, p), 1);
  EXPECT_EQ(p.files.count("all.pdf"), 0u);
  EXPECT_EQ(p.said,
            std::vector<std::u16string>{
                u"quendle: l'elenco \u00ABempty.txt\u00BB \u00E8 vuoto: nessun codice a barre"});
}

TEST(CommandRunner, ListsInUtf16AreReadAndOtherEncodingsSaidOnce) {
  fake_platform p;
  p.files["unicode.txt"] = std::string("\xFF\xFEU\0N\0O\0\r\0\n\0D\0U\0E\0", 18);
  EXPECT_EQ(run_command({"--batch", "unicode.txt", "--export", "{n}.svg"}, p), 0);
  EXPECT_EQ(p.files.count("1.svg") + p.files.count("2.svg"), 2u);
  EXPECT_TRUE(p.said.empty());
  p.files["nomark.txt"] = std::string("U\0N\0O\0\n\0", 8);
  EXPECT_EQ(run_command({"--batch", "nomark.txt", "--export", "x{n}.svg"}, p), 2);
  EXPECT_EQ(p.said, std::vector<std::u16string>{u"quendle: l'elenco \u00ABnomark.txt\u00BB non "
                                                u"\u00E8 in UTF-8 n\u00E9 UTF-16: salvarlo come "
                                                u"testo UTF-8"});
  EXPECT_EQ(p.files.count("x1.svg"), 0u);

  // UTF-32 is named as such, never read as UTF-16 with a NUL in each
  // character (Full ASCII would draw them).
  p.said.clear();
  p.files["u32.txt"] = std::string("\xFF\xFE\0\0A\0\0\0\n\0\0\0", 12);
  EXPECT_EQ(run_command({"--batch", "u32.txt", "--export", "y{n}.svg", "--full-ascii"}, p), 2);
  EXPECT_EQ(p.said, std::vector<std::u16string>{u"quendle: l'elenco \u00ABu32.txt\u00BB \u00E8 in "
                                                u"UTF-32: salvarlo come testo UTF-8"});
  EXPECT_EQ(p.files.count("y1.svg"), 0u);

  // A UTF-8 list with a NUL on one line: that line is named, the rest is
  // written; on a sheet its label is left blank.
  p.said.clear();
  p.files["nul.txt"] = std::string("UNO\nD\0E\nTRE\n", 12);
  EXPECT_EQ(run_command({"--batch", "nul.txt", "--export", "z{n}.svg", "--full-ascii"}, p), 1);
  EXPECT_EQ(p.said, std::vector<std::u16string>{u"riga 2: contiene un carattere NUL (U+0000), "
                                                u"che una riga di testo non ha"});
  EXPECT_EQ(p.files.count("z1.svg") + p.files.count("z2.svg") + p.files.count("z3.svg"), 2u);
  p.said.clear();
  EXPECT_EQ(run_command({"--sheet", "L7160", "--batch", "nul.txt", "--export", "n.pdf"}, p), 1);
  ASSERT_EQ(p.said.size(), 1u);
  EXPECT_TRUE(p.said[0].starts_with(u"riga 2: contiene un carattere NUL (U+0000)"));
}

TEST(CommandRunner, HelpThatCannotBeWrittenFails) {
  fake_platform p;
  EXPECT_EQ(run_command({"-h"}, p), 0);
  EXPECT_NE(p.printed_out.find(u"--batch ELENCO --export SCHEMA"), std::u16string::npos);
  // From here on out() fails, and both --help and --version must turn that into status 1.
  p.stdout_full = true;
  EXPECT_EQ(run_command({"--help"}, p), 1);
  EXPECT_EQ(p.said.back(), u"quendle: impossibile scrivere sullo standard output");
  EXPECT_EQ(run_command({"--version"}, p), 1);
}

TEST(CommandRunner, PrintComposesTheWindowsPage) {
  fake_platform p;
  EXPECT_EQ(run_command({"--print", "ab1"}, p), 0);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_FALSE(p.pages[0].rects.empty());
  // The text is refused before the platform's print is called, so the number of pages stays at 1.
  EXPECT_EQ(run_command({"--print", "a#"}, p), 1);
  EXPECT_EQ(p.pages.size(), 1u);
}

// The pages of a PDF, as its page tree counts them.
int page_count(const std::string& pdf) {
  // The text searched for is 20 characters long, so the number begins 20 after it, and stoi stops
  // at the first character that is no digit. Without a page tree the result is -1, which equals no
  // expected count.
  const std::size_t at = pdf.rfind("/Type /Pages /Count ");
  return at == std::string::npos ? -1 : std::stoi(pdf.substr(at + 20));
}

TEST(CommandRunner, SheetsListsEveryTemplateAndTheCustomForm) {
  fake_platform p;
  EXPECT_EQ(run_command({"--sheets"}, p), 0);
  // The expected line comes from the same function the program can use, so this checks that no
  // template is left out, not how its line is worded.
  for (const label_template& t : builtin_templates())
    EXPECT_NE(p.printed_out.find(messages::sheet_line(t) + u"\n"), std::u16string::npos) << t.name;
  EXPECT_NE(p.printed_out.find(u"A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1"), std::u16string::npos);
  EXPECT_TRUE(p.said.empty());
  p.stdout_full = true;
  EXPECT_EQ(run_command({"--sheets"}, p), 1);
}

TEST(CommandRunner, ASheetFromAListIsOnePdfAndItsBlankLabelsAreNamed) {
  fake_platform p;
  // The first line has a UTF-8 mark before it and ends in \r\n, while the others end in \n alone:
  // neither the mark nor the \r may become part of the text.
  std::string list = "\xEF\xBB\xBFUNO\r\n";
  for (int i = 2; i <= 24; ++i) {
    if (i == 7)
      list += "A#\n";
    else if (i == 9)
      list += '\n';
    else
      list += 'L' + std::to_string(i) + '\n';
  }
  p.files["list.txt"] = list;
  EXPECT_EQ(
      run_command(
          {"--sheet", "L7160", "--batch", "list.txt", "--start", "4", "--export", "labels.pdf"}, p),
      1);
  // The reference stays good while later runs add files, because a map does not move its entries.
  const std::string& pdf = p.files["labels.pdf"];
  EXPECT_EQ(qpdf_problems(pdf), "");
  EXPECT_EQ(page_count(pdf), 2); // 18 on the first sheet from label 4, 6 on the next
  ASSERT_EQ(p.said.size(), 2u);
  EXPECT_EQ(p.said[0].substr(0, 8), u"riga 7: ");
  EXPECT_NE(p.said[0].find(u"(pagina 1, etichetta 10, lasciata vuota)"), std::u16string::npos);
  EXPECT_EQ(p.said[1], u"riga 9: testo vuoto: nessun codice a barre (pagina 1, etichetta 12, "
                       u"lasciata vuota)");

  // Every line drawn: status 0, nothing said.
  p.said.clear();
  p.files["good.txt"] = "A\nB\n";
  EXPECT_EQ(run_command({"--sheet", "5160", "--batch", "good.txt", "--export", "g.pdf"}, p), 0);
  EXPECT_EQ(page_count(p.files["g.pdf"]), 1);
  EXPECT_TRUE(p.said.empty());

  // An empty list writes nothing; an unreadable one is a usage error.
  p.files["empty.txt"] = "";
  EXPECT_EQ(run_command({"--sheet", "L7160", "--batch", "empty.txt", "--export", "e.pdf"}, p), 1);
  EXPECT_EQ(p.files.count("e.pdf"), 0u);
  // A list that is missing gives 2, while one that is empty gives 1 above; neither leaves a file.
  EXPECT_EQ(run_command({"--sheet", "L7160", "--batch", "none.txt", "--export", "e.pdf"}, p), 2);
  EXPECT_EQ(p.files.count("e.pdf"), 0u);
}

TEST(CommandRunner, CopiesAndASeriesFillTheirLabels) {
  fake_platform p;
  EXPECT_EQ(run_command({"--sheet", "L7651", "--copies", "65", "B7", "--export", "c.pdf"}, p), 0);
  EXPECT_EQ(page_count(p.files["c.pdf"]), 1);
  EXPECT_EQ(run_command({"--sheet", "L7651", "--copies", "66", "B7", "--export", "c.pdf"}, p), 0);
  EXPECT_EQ(page_count(p.files["c.pdf"]), 2);
  EXPECT_EQ(run_command({"--sheet", "L7651", "--copies", "2", "", "--export", "d.pdf"}, p), 1);
  EXPECT_EQ(p.files.count("d.pdf"), 0u);
  EXPECT_EQ(run_command({"--sheet", "L7651", "--copies", "2", "a\xE0", "--export", "d.pdf"}, p), 1);
  EXPECT_EQ(p.files.count("d.pdf"), 0u);
  p.said.clear();

  // Too wide for a 38.1 mm label: named by its place and text; a series'
  // texts are all as wide, so it is said once and no PDF of blank labels
  // is made.
  EXPECT_EQ(run_command({"--sheet", "L7651", "--series", "ABCDEFGHI{1}", "--count", "2", "--start",
                         "3", "--export", "s.pdf"},
                        p),
            1);
  EXPECT_EQ(p.files.count("s.pdf"), 0u);
  ASSERT_EQ(p.said.size(), 2u);
  EXPECT_EQ(p.said[0], u"pagina 1, etichetta 3 \u00ABABCDEFGHI1\u00BB, lasciata vuota: il codice a "
                       u"barre \u00E8 largo 61,7 mm, l'etichetta 38,1 mm");
  EXPECT_EQ(p.said[1], u"quendle: tutte le 2 etichette resterebbero vuote per lo stesso motivo: "
                       u"nessun PDF scritto");
  // A list whose every line is blank makes no PDF either; each is named.
  p.said.clear();
  p.files["bad.txt"] = "A#\n\nB#\n";
  EXPECT_EQ(run_command({"--sheet", "L7651", "--batch", "bad.txt", "--export", "b.pdf"}, p), 1);
  EXPECT_EQ(p.files.count("b.pdf"), 0u);
  ASSERT_EQ(p.said.size(), 4u);
  EXPECT_EQ(p.said[3], u"quendle: nessuna etichetta ha un codice a barre: nessun PDF scritto");
  // A table's records stand each for itself, as a list's lines: a first
  // record that cannot be drawn leaves its own label blank, and the rest
  // are written.
  for (const char* file : {"first.txt", "first.csv"}) {
    SCOPED_TRACE(file);
    p.said.clear();
    const bool csv = std::string_view(file).ends_with(".csv");
    p.files[file] = csv ? "Codice\nA#\nB7\n" : "A#\nB7\n";
    EXPECT_EQ(
        run_command({"--sheet", "L7651", csv ? "--csv" : "--batch", file, "--export", "f.pdf"}, p),
        1);
    EXPECT_EQ(page_count(p.files["f.pdf"]), 1);
    ASSERT_EQ(p.said.size(), 1u);
    EXPECT_NE(p.said[0].find(u"lasciata vuota"), std::u16string::npos);
    p.files.erase("f.pdf");
  }
}

TEST(CommandRunner, ASeriesIsABatchsSourceToo) {
  fake_platform p;
  EXPECT_EQ(run_command({"--series", "S-{07}", "--count", "3", "--step", "2", "--hri", "--export",
                         "out/{n}.svg"},
                        p),
            0);
  for (const char* name : {"out/1.svg", "out/2.svg", "out/3.svg"})
    EXPECT_TRUE(p.files[name].starts_with("<?xml")) << name;
  EXPECT_EQ(p.files.count("out/4.svg"), 0u);
  EXPECT_NE(p.files["out/3.svg"].find("S-11"), std::string::npos);
  EXPECT_EQ(run_command({"--series", "S-{07}", "--count", "4", "--export", "all.pdf"}, p), 0);
  EXPECT_EQ(page_count(p.files["all.pdf"]), 4);
  EXPECT_TRUE(p.said.empty());
  // --jobs takes a series as it takes a list.
  EXPECT_EQ(
      run_command({"--series", "J-{1}", "--count", "5", "--jobs", "2", "--export", "jobs/{n}.svg"},
                  p),
      0);
  EXPECT_TRUE(p.files["jobs/5.svg"].starts_with("<?xml"));
  EXPECT_TRUE(p.said.empty());
}

TEST(CommandRunner, PrintedLabelsTakeTheOffsetAndThePrinter) {
  fake_platform p;
  EXPECT_EQ(run_command({"--sheet", "L7160", "--copies", "3", "A1", "--print", "--printer", "Q",
                         "--offset", "0.5,-1"},
                        p),
            0);
  ASSERT_EQ(p.printed_labels.size(), 1u);
  EXPECT_EQ(p.label_printers[0], "Q");
  EXPECT_EQ(p.label_shifts[0], (calibration{0.5, -1}));
  EXPECT_EQ(qpdf_problems(p.printed_labels[0]), "");
  // On the queue's dots: 300 dpi, 0.24 points a dot.
  EXPECT_NE(pdf_streams(p.printed_labels[0]).find("0.24 0 0 -0.24 0 841.9 cm"), std::string::npos);
  // Without --offset the printer's kept calibration is not the command
  // line's business: nothing is moved.
  EXPECT_EQ(run_command({"--sheet", "L7160", "--copies", "1", "A1", "--print"}, p), 0);
  EXPECT_EQ(p.label_shifts[1], calibration{});
  EXPECT_EQ(p.label_printers[1], "");
  // A label left blank on the printer's dots is named there too.
  // Copies all blank are named once, and nothing goes to the printer.
  EXPECT_EQ(run_command({"--sheet", "L7160", "--copies", "1", "A#", "--print"}, p), 1);
  ASSERT_EQ(p.said.size(), 2u);
  EXPECT_EQ(p.said[0].substr(0, 22), u"pagina 1, etichetta 1 ");
  EXPECT_EQ(p.said[1], u"quendle: nessuna etichetta ha un codice a barre: niente \u00E8 stato "
                       u"stampato");
  EXPECT_EQ(p.printed_labels.size(), 2u);
  // A list's labels are each their own: one blank on the printer's dots is
  // named there, the others printed.
  p.said.clear();
  p.files["two.txt"] = "A1\nA#\n";
  EXPECT_EQ(run_command({"--sheet", "L7160", "--batch", "two.txt", "--print"}, p), 1);
  ASSERT_EQ(p.said.size(), 1u);
  EXPECT_EQ(p.said[0].substr(0, 8), u"riga 2: ");
  EXPECT_EQ(p.printed_labels.size(), 3u);
}

} // namespace

namespace {

// What the dialog's details mark in red, the command line warns of once the
// labels are made; a run within the recommendation is silent.
TEST(CommandRunner, ASheetWarnsOfWhatFallsBelowTheRecommendation) {
  fake_platform p;
  EXPECT_EQ(
      run_command(
          {"--sheet", "L7160", "--copies", "2", "A", "--height", "3", "--export", "low.pdf"}, p),
      0);
  EXPECT_EQ(p.said, std::vector<std::u16string>{
                        u"quendle: attenzione, altezza delle barre: 3 mm (consigliata almeno 6,4 "
                        u"mm) \u2014 sotto il consigliato"});
  EXPECT_EQ(page_count(p.files["low.pdf"]), 1);
  p.said.clear();
  EXPECT_EQ(run_command({"--sheet", "L7160", "--copies", "1", "A", "--height", "3", "--print"}, p),
            0);
  ASSERT_EQ(p.said.size(), 1u);
  EXPECT_TRUE(p.said[0].starts_with(u"quendle: attenzione, altezza delle barre: 3 mm"));
  p.said.clear();
  EXPECT_EQ(run_command({"--sheet", "L7160", "--copies", "2", "A", "--export", "fine.pdf"}, p), 0);
  EXPECT_TRUE(p.said.empty());
}

} // namespace

namespace {

// --test-page is the dialog's "Pagina di prova": the sheet's outlines and
// scales, to a PDF on the page's own twips or to a printer on its dots,
// moved back by --offset there only.
TEST(CommandRunner, TheTestPageFromTheCommandLine) {
  fake_platform p;
  EXPECT_EQ(run_command({"--sheet", "L7160", "--test-page", "--export", "t.pdf"}, p), 0);
  const std::string& pdf = p.files["t.pdf"];
  EXPECT_EQ(qpdf_problems(pdf), "");
  EXPECT_EQ(page_count(pdf), 1);
  const std::string drawn = pdf_streams(pdf);
  std::size_t rects = 0;
  for (std::size_t at = 0; (at = drawn.find(" re f", at)) != std::string::npos; ++at)
    ++rects;
  // Four edges and a cross of two strokes a label, and the scales' ticks.
  EXPECT_GT(rects, 21u * 6);
  EXPECT_NE(drawn.find("(10) Tj"), std::string::npos);
  EXPECT_TRUE(p.said.empty());
  EXPECT_EQ(
      run_command(
          {"--sheet", "5160", "--test-page", "--print", "--printer", "Q", "--offset", "1,0"}, p),
      0);
  ASSERT_EQ(p.printed_labels.size(), 1u);
  EXPECT_EQ(p.label_printers[0], "Q");
  EXPECT_EQ(p.label_shifts[0], (calibration{1, 0}));
  EXPECT_EQ(qpdf_problems(p.printed_labels[0]), "");
  EXPECT_TRUE(p.said.empty());
}

} // namespace
