#include "cli/command_request.h"

#include "code39/patterns.h"

#include <gtest/gtest.h>

namespace {

struct outcome {
  std::u16string problem; // of the parser, else of the checks
  command_request request;
  command_plan plan;
};

outcome parse_and_check(std::vector<std::string> args, bool writes_emf = false) {
  outcome o;
  o.problem = parse_command(args, o.request);
  if (o.problem.empty() && !o.request.help && !o.request.version) {
    o.plan = check_request(o.request, writes_emf, u".svg, .pdf o .png");
    o.problem = o.plan.problem;
  }
  return o;
}

// Every usage error the command line names, with what it says.
TEST(CommandRequest, UsageErrorsNameWhatWasTyped) {
  const struct {
    std::vector<std::string> args;
    std::u16string says;
  } cases[] = {
      {{"--bogus"}, u"opzione sconosciuta: --bogus"},
      {{"-bogus"}, u"opzione sconosciuta: -bogus"},
      {{"--export", "a.svg", "-12"},
       u"opzione sconosciuta: -12 (un testo che inizia con - va dopo --)"},
      {{"--check=yes", "A"}, u"opzione sconosciuta: --check=yes"},
      {{"--export"}, u"manca il valore di --export"},
      {{"-export"}, u"manca il valore di -export"},
      {{"--export", "a.svg", "--export", "b.svg", "A"},
       u"--export \u00E8 indicata pi\u00F9 di una volta"},
      {{"--export=a.svg", "-export", "b.svg", "A"},
       u"-export \u00E8 indicata pi\u00F9 di una volta"},
      {{"--check", "A"}, u"indicare che cosa fare del testo: --export FILE o --print"},
      {{"--hri", "A"}, u"indicare che cosa fare del testo: --export FILE o --print"},
      {{"--"}, u"indicare che cosa fare del testo: --export FILE o --print"},
      {{"--dpi", "300", "A"}, u"--dpi richiede --export"},
      {{"--printer", "Q", "A"}, u"--printer richiede --print"},
      {{"--copies", "2", "A"}, u"--copies richiede --print"},
      {{"--batch", "l.txt"}, u"--batch richiede --export SCHEMA"},
      {{"--print", "--export", "a.svg", "A"},
       u"--export, --batch e --print non si combinano cos\u00EC: vedere quendle --help"},
      {{"--export", "a.svg"}, u"manca il testo del codice a barre"},
      {{"--export", "a.svg", "A", "B"},
       u"un solo testo alla volta (racchiudere tra virgolette un testo con spazi)"},
      {{"--batch", "l.txt", "--export", "{n}.svg", "A"},
       u"un solo testo alla volta (racchiudere tra virgolette un testo con spazi)"},
      {{"--export", "a.png", "--dpi", "71", "A"},
       u"valore non valido per --dpi: \u00AB71\u00BB (un numero intero da 72 a 2400)"},
      {{"--export", "a.png", "--dpi", "+300", "A"},
       u"valore non valido per --dpi: \u00AB+300\u00BB (un numero intero da 72 a 2400)"},
      {{"--export", "a.svg", "--jobs", "2", "A"}, u"--jobs richiede --batch"},
      {{"--batch", "l.txt", "--export", "{n}.svg", "--jobs", "0"},
       u"valore non valido per --jobs: \u00AB0\u00BB (un numero intero da 1 a 256)"},
      {{"--batch", "l.txt", "--export", "{n}.svg", "--jobs=257"},
       u"valore non valido per --jobs: \u00AB257\u00BB (un numero intero da 1 a 256)"},
      {{"--batch", "l.txt", "--export", "{n}.svg", "--jobs", "all"},
       u"valore non valido per --jobs: \u00ABall\u00BB (un numero intero da 1 a 256)"},
      {{"--print", "--copies", "0", "A"},
       u"valore non valido per --copies: \u00AB0\u00BB (un numero intero da 1 a 999)"},
      {{"--export", "a.svg", "--ratio", "2.2", "A"},
       u"valore non valido per --ratio: \u00AB2.2\u00BB (2, 2.5 o 3)"},
      {{"--export", "a.svg", "--reduce", "0.11", "A"},
       u"valore non valido per --reduce: \u00AB0.11\u00BB (millimetri da 0 a 0.10, a passi di "
       u"0.01)"},
      {{"--export", "a.svg", "--ratio", "3", "--ratio", "3", "A"},
       u"--ratio \u00E8 indicata pi\u00F9 di una volta"},
      {{"--export", "a.jpg", "A"},
       u"formato sconosciuto per \u00ABa.jpg\u00BB: il nome deve finire in .svg, .pdf o .png"},
      {{"--export", "a.emf", "A"},
       u"formato sconosciuto per \u00ABa.emf\u00BB: il nome deve finire in .svg, .pdf o .png"},
      {{"--export", "a\xE0.jpg", "A"},
       u"formato sconosciuto per \u00ABa\\xE0.jpg\u00BB: il nome deve finire in .svg, .pdf o .png"},
      {{"--batch", "l.txt", "--export", "same.svg"},
       u"lo schema \u00ABsame.svg\u00BB non contiene {n}: ogni riga scriverebbe lo stesso file "
       u"(solo un .pdf senza {n} raccoglie tutte le righe, una pagina per riga)"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args)
      line += a + ' ';
    SCOPED_TRACE(line);
    EXPECT_EQ(parse_and_check(c.args).problem, c.says);
  }
}

TEST(CommandRequest, WellFormedRequestsAreRead) {
  {
    const outcome o = parse_and_check({"--export=a.png", "--dpi", "300", "--check", "--hri", "x"});
    ASSERT_EQ(o.problem, u"");
    EXPECT_EQ(*o.request.export_to, "a.png");
    EXPECT_EQ(o.plan.dpi, 300);
    EXPECT_EQ(o.plan.format, file_format::png);
    EXPECT_TRUE(o.request.symbol.check_character);
    EXPECT_TRUE(o.request.symbol.caption);
    EXPECT_EQ(o.request.texts, std::vector<std::string>{"x"});
  }
  {
    // "-name" is "--name"; after "--" everything is a text.
    const outcome o = parse_and_check({"-print", "-printer", "Q", "-copies=3", "--", "-12"});
    ASSERT_EQ(o.problem, u"");
    EXPECT_TRUE(o.request.print);
    EXPECT_EQ(*o.request.printer, "Q");
    EXPECT_EQ(o.plan.copies, 3);
    EXPECT_EQ(o.request.texts, std::vector<std::string>{"-12"});
  }
  {
    // A name keeps its bytes, whatever they are.
    const outcome o = parse_and_check({"--export", "y\xE0.svg", "A"});
    ASSERT_EQ(o.problem, u"");
    EXPECT_EQ(*o.request.export_to, "y\xE0.svg");
  }
  {
    const outcome o =
        parse_and_check({"--print", "--full-ascii", "--ratio", "2,5", "--reduce=0,05", "Lotto-7a"});
    ASSERT_EQ(o.problem, u"");
    EXPECT_TRUE(o.plan.symbol.full_ascii);
    EXPECT_EQ(o.plan.symbol.ratio_tenths, 25);
    EXPECT_EQ(o.plan.symbol.reduction, 5);
  }
  {
    const outcome o = parse_and_check({"--export", "a.emf", "A"}, true);
    EXPECT_EQ(o.problem, u"");
    EXPECT_EQ(o.plan.format, file_format::emf);
  }
  {
    const outcome o = parse_and_check({"--batch", "l.txt", "--export", "all.pdf"});
    EXPECT_EQ(o.problem, u"");
    EXPECT_EQ(o.plan.dpi, 600);
    EXPECT_EQ(o.plan.jobs, 0);
  }
  {
    const outcome o = parse_and_check({"--batch", "l.txt", "--export", "{n}.svg", "--jobs", "256"});
    EXPECT_EQ(o.problem, u"");
    EXPECT_EQ(o.plan.jobs, 256);
  }
}

TEST(CommandRequest, HelpAndVersionInEveryForm) {
  for (const char* form : {"--help", "-help", "-h", "-?", "/?"}) {
    SCOPED_TRACE(form);
    command_request r;
    EXPECT_EQ(parse_command({form}, r), u"");
    EXPECT_TRUE(r.help);
  }
  for (const char* form : {"--version", "-version", "-v"}) {
    SCOPED_TRACE(form);
    command_request r;
    EXPECT_EQ(parse_command({form}, r), u"");
    EXPECT_TRUE(r.version);
  }
}

TEST(CommandRequest, CommandLineOrWindow) {
  const struct {
    std::vector<std::string> args;
    bool command_line;
  } cases[] = {
      {{}, false},
      {{"hello"}, false},
      {{"-"}, false},
      {{"-h"}, true},
      {{"/?"}, true},
      {{"--"}, true},
      {{"-export", "a.svg", "A"}, true},
      {{"A", "--hri"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
    EXPECT_EQ(wants_command_line(c.args), c.command_line);
  }
}

} // namespace
