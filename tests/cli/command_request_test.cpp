/*
 * Runs command lines through the parser and the checks behind it, and compares either the sentence
 * of refusal or the plan that comes out. parse_and_check joins the two steps: parse_command fills
 * a command_request from the words typed, and check_request turns that into a command_plan with
 * the numbers, sheet, series and format worked out. Long tables pin the wording of the refusals,
 * and separate blocks read back the members of accepted requests. Help, version and the choice
 * between command line and window are tested on their own functions, without the checks.
 */
#include "cli/command_request.h"

#include "code39/patterns.h"

#include <gtest/gtest.h>

namespace {

// What one command line led to: request holds what the words said, plan what the checks made of
// it. The plan is left at its defaults when the parser refuses, or when help or version was asked
// for.
struct outcome {
  std::u16string problem; // of the parser, else of the checks
  command_request request;
  command_plan plan;
};

// Runs both steps in the order they depend on, since the checks read the request the parser
// filled. writes_emf says whether .emf is a format to accept; left false, a name with that ending
// is refused like an unknown one.
outcome parse_and_check(std::vector<std::string> args, bool writes_emf = false) {
  outcome o;
  o.problem = parse_command(args, o.request);
  // The checks run only on a request that parsed, so a sentence from the parser is never
  // overwritten by the plan's.
  if (o.problem.empty() && !o.request.help && !o.request.version) {
    // The last argument is the list of endings that the messages about an unknown format quote
    // word for word.
    o.plan = check_request(o.request, writes_emf, u".svg, .pdf o .png");
    o.problem = o.plan.problem;
  }
  return o;
}

// Every usage error the command line names, with what it says.
TEST(CommandRequest, UsageErrorsNameWhatWasTyped) {
  // Options are echoed as typed: a value missing after -export is reported for -export, and of two
  // spellings of one option the second is named as the repeated one. Limits are tried just
  // outside, such as 71 for a --dpi from 72, 257 for --jobs up to 256 and 0.11 for --reduce up to
  // 0.10. The byte E0 before a full stop is not valid UTF-8, so the message shows it escaped.
  const struct {
    std::vector<std::string> args;
    // The whole message, compared exactly, so a change of wording or of the check that answers
    // first shows up here.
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
      {{"--export", "a.zpl", "--dpi", "250", "A"},
       u"valore non valido per --dpi: \u00AB250\u00BB (uno ZPL va a 203, 300 o 600 punti per "
       u"pollice, quelli della stampante)"},
      {{"--export", "a.zpl", "--dpi", "72", "A"},
       u"valore non valido per --dpi: \u00AB72\u00BB (uno ZPL va a 203, 300 o 600 punti per "
       u"pollice, quelli della stampante)"},
      {{"--export", "a.zpl", "--reduce", "0.03", "A"},
       u"--reduce non vale per uno ZPL: le barre le disegna la stampante; per il calore che le "
       u"allarga si regola la sua intensit\u00E0 di stampa"},
      {{"--export", "a.svg", "--jobs", "2", "A"}, u"--jobs richiede --batch o --series"},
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
      {{"--test-page", "--export", "t.pdf"}, u"--test-page richiede --sheet"},
      {{"--sheet", "L7160", "--test-page", "--copies", "2", "A", "--export", "t.pdf"},
       u"--test-page stampa i contorni e le scale del foglio: non prende testi, --batch, "
       u"--series, --copies, --start, --x, --height n\u00E9 le opzioni del codice"},
      {{"--sheet", "L7160", "--test-page", "--hri", "--export", "t.pdf"},
       u"--test-page stampa i contorni e le scale del foglio: non prende testi, --batch, "
       u"--series, --copies, --start, --x, --height n\u00E9 le opzioni del codice"},
      {{"--sheet", "L7160", "--test-page", "--export", "t.svg"},
       u"un foglio di etichette si esporta in PDF: \u00ABt.svg\u00BB deve finire in .pdf"},
      {{"--sheet", "L7160", "--test-page"},
       u"indicare che cosa fare del foglio: --export FILE.pdf o --print"},
      {{"--sheet", "L7160", "--test-page", "--test-page", "--print"},
       u"--test-page \u00E8 indicata pi\u00F9 di una volta"},
      {{"--export", "a.svg", "--check", "--check", "A"},
       u"--check \u00E8 indicata pi\u00F9 di una volta"},
      {{"--export", "a.svg", "--hri", "-hri", "A"}, u"-hri \u00E8 indicata pi\u00F9 di una volta"},
      {{"--export", "a.svg", "--full-ascii", "--full-ascii", "A"},
       u"--full-ascii \u00E8 indicata pi\u00F9 di una volta"},
      {{"--print", "--print", "A"}, u"--print \u00E8 indicata pi\u00F9 di una volta"},
      {{"--sheets", "-sheets"}, u"-sheets \u00E8 indicata pi\u00F9 di una volta"},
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

// Every usage error of labels by the sheet, with what it says.
TEST(CommandRequest, SheetUsageErrorsNameWhatWasTyped) {
  // The tail shared by the --offset refusals. A comma can part X from Y or be a decimal comma, so
  // 0,5,1 could be 0,5 and 1 or 0 and 5,1, and it is refused.
  const std::u16string offset_form =
      u" (due numeri di millimetri X,Y da -20 a 20, come 0.5,-1.2 o 0,5;-1,2)";
  // Some limits follow from the sheet. A4:3x7:70x38.1+7.21+15.15 has three columns of 70 mm
  // starting at 7.21 mm, which end at 217.21 mm on a page 210 mm wide. L7160 has 21 labels, so
  // --start 22 is one too many, while 5167 goes up to 80.
  const struct {
    // Series are refused before a label is made, even when their first numbers are good. {99}
    // reaches 100 at its second label, three digits for a field of two; {02} with a step of -1
    // passes 2, 1 and 0 and falls below zero at the fourth.
    std::vector<std::string> args;
    // A narrow bar of 0.1909 mm is told with all four decimals: rounded to three it would read
    // 0,191, the very minimum it misses.
    std::u16string says; // the message, or its start when it ends in "…"
  } cases[] = {
      {{"--sheets", "--sheet", "L7160"}, u"--sheets elenca i fogli e non si combina con altro"},
      {{"--sheets", "A"}, u"--sheets elenca i fogli e non si combina con altro"},
      {{"--sheets", "--hri"}, u"--sheets elenca i fogli e non si combina con altro"},
      {{"--sheet", "L9999", "--copies", "2", "A", "--export", "a.pdf"},
       u"foglio sconosciuto \u00ABL9999\u00BB: quendle --sheets elenca quelli conosciuti\u2026"},
      {{"--sheet", "A4:3x7", "--copies", "2", "A", "--export", "a.pdf"},
       u"foglio personalizzato \u00ABA4:3x7\u00BB: servono tre o quattro parti\u2026"},
      {{"--sheet", "A4:3x7:70x38.1+7.21+15.15", "--copies", "2", "A", "--export", "a.pdf"},
       u"foglio personalizzato \u00ABA4:3x7:70x38.1+7.21+15.15\u00BB: l'ultima colonna esce dal "
       u"bordo destro della pagina"},
      {{"--sheet", "L7160", "--copies", "2", "A"},
       u"indicare che cosa fare del foglio: --export FILE.pdf o --print"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.zpl"},
       u"uno ZPL \u00E8 per le stampanti di etichette: \u00ABa.zpl\u00BB si scrive da un rotolo, "
       u"--sheet rotolo:LARGHEZZAxALTEZZA"},
      {{"--sheet", "rotolo:50x25", "--copies", "2", "A", "--export", "a.pdf", "--dpi", "300"},
       u"--dpi non si usa con --sheet"},
      {{"--sheet", "rotolo:50x25", "--copies", "2", "A", "--export", "a.zpl", "--dpi", "150"},
       u"valore non valido per --dpi: \u00AB150\u00BB (uno ZPL va a 203, 300 o 600 punti per "
       u"pollice, quelli della stampante)"},
      {{"--sheet", "rotolo", "--copies", "2", "A", "--export", "a.pdf"},
       u"\u00ABrotolo\u00BB senza misure prende l'etichetta della stampante e vale con --print; "
       u"per un file: --sheet rotolo:LARGHEZZAxALTEZZA in mm"},
      {{"--sheet", "rotolo:50x25", "--copies", "2", "A", "--export", "a.svg"},
       u"un foglio di etichette si esporta in PDF: \u00ABa.svg\u00BB deve finire in .pdf"},
      {{"--sheet", "L7160", "--export", "a.pdf"},
       u"indicare che cosa va sulle etichette: --batch ELENCO, --series SERIE --count N, "
       u"--copies N TESTO o --csv TABELLA"},
      {{"--sheet", "L7160", "--batch", "l.txt", "--copies", "2", "A", "--export", "a.pdf"},
       u"una sola origine delle etichette: --batch, --series, --copies o --csv"},
      {{"--sheet", "L7160", "--batch", "l.txt", "--series", "A{1}", "--count", "2", "--export",
        "a.pdf"},
       u"una sola origine delle etichette: --batch, --series, --copies o --csv"},
      {{"--series", "A{1}", "--count", "2", "--batch", "l.txt", "--export", "{n}.svg"},
       u"una sola origine delle etichette: --batch, --series, --copies o --csv"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--print", "--export", "a.pdf"},
       u"--export, --batch e --print non si combinano cos\u00EC: vedere quendle --help"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.svg"},
       u"un foglio di etichette si esporta in PDF: \u00ABa.svg\u00BB deve finire in .pdf"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.pdf", "--dpi", "300"},
       u"--dpi non si usa con --sheet"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.pdf", "--printer", "Q"},
       u"--printer richiede --print"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.pdf", "--offset", "1,1"},
       u"--offset richiede --print"},
      {{"--sheet", "L7160", "--copies", "2", "--export", "a.pdf"},
       u"manca il testo del codice a barre"},
      {{"--sheet", "L7160", "--copies", "2", "A", "B", "--export", "a.pdf"},
       u"un solo testo alla volta (racchiudere tra virgolette un testo con spazi)"},
      {{"--sheet", "L7160", "--batch", "l.txt", "A", "--export", "a.pdf"},
       u"un solo testo alla volta (racchiudere tra virgolette un testo con spazi)"},
      {{"--sheet", "L7160", "--copies", "0", "A", "--export", "a.pdf"},
       u"valore non valido per --copies: \u00AB0\u00BB (un numero intero da 1 a 1000000)"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.pdf", "--start", "22"},
       u"valore non valido per --start: \u00AB22\u00BB (un numero intero da 1 a 21)"},
      {{"--sheet", "5167", "--copies", "2", "A", "--export", "a.pdf", "--start", "0"},
       u"valore non valido per --start: \u00AB0\u00BB (un numero intero da 1 a 80)"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.pdf", "--x", "0,3mm"},
       u"valore non valido per --x: \u00AB0,3mm\u00BB (millimetri, come 0,33 o 0.33)"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.pdf", "--x", "0.19"},
       u"una barra stretta di 0,19 mm \u00E8 sotto il minimo di 0,191 mm per cui i lettori sono "
       u"fatti"},
      {{"--sheet", "L7651", "--copies", "2", "A", "--export", "a.pdf", "--x", "1"},
       u"con una barra stretta di 1 mm nessun codice a barre sta in un'etichetta larga 38,1 mm"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.pdf", "--height", "-3"},
       u"valore non valido per --height: \u00AB-3\u00BB (millimetri, come 12,5 o 12.5)"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.pdf", "--height", "0"},
       u"barre alte 0 mm sono troppo basse per un lettore: almeno 2 mm"},
      {{"--sheet", "L7160", "--copies", "1", "A", "--export", "a.pdf", "--height", "0.001"},
       u"barre alte 0,001 mm sono troppo basse per un lettore: almeno 2 mm"},
      {{"--sheet", "A4:1x1:200x7+0+10", "--copies", "1", "A", "--export", "a.pdf", "--hri"},
       u"un'etichetta alta 7 mm \u00E8 troppo bassa per barre di almeno 2 mm e il testo sotto"},
      {{"--sheet", "A4:4x20:44.45x4+5+10", "--copies", "1", "A", "--export", "a.pdf", "--hri"},
       u"un'etichetta alta 4 mm \u00E8 troppo bassa per barre di almeno 2 mm e il testo sotto"},
      {{"--sheet", "L7160", "--copies", "1", "A", "--export", "a.pdf", "--x", "0.1909"},
       u"una barra stretta di 0,1909 mm \u00E8 sotto il minimo di 0,191 mm per cui i lettori sono "
       u"fatti"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--export", "a.pdf", "--height", "40", "--hri"},
       u"barre alte 40 mm non stanno in un'etichetta alta 38,1 mm: al massimo 31,4 mm con il "
       u"testo sotto"},
      {{"--sheet", "L7160", "--copies", "2", "A", "--print", "--offset", "1"},
       u"valore non valido per --offset: \u00AB1\u00BB" + offset_form},
      {{"--sheet", "L7160", "--copies", "2", "A", "--print", "--offset", "0,5,1"},
       u"valore non valido per --offset: \u00AB0,5,1\u00BB" + offset_form},
      {{"--sheet", "L7160", "--copies", "2", "A", "--print", "--offset", "21,0"},
       u"valore non valido per --offset: \u00AB21,0\u00BB" + offset_form},
      {{"--sheet", "L7160", "--copies", "2", "A", "--print", "--offset", "1,+1"},
       u"valore non valido per --offset: \u00AB1,+1\u00BB" + offset_form},
      {{"--start", "3", "--export", "a.pdf", "A"}, u"--start richiede --sheet"},
      {{"--x", "0.3", "--export", "a.pdf", "A"}, u"--x richiede --sheet"},
      {{"--height", "10", "--export", "a.pdf", "A"}, u"--height richiede --sheet"},
      {{"--print", "--offset", "1,1", "A"}, u"--offset richiede --sheet"},
      {{"--count", "3", "--export", "a.pdf", "A"}, u"--count richiede --series"},
      {{"--step", "3", "--export", "a.pdf", "A"}, u"--step richiede --series"},
      {{"--series", "A{1}", "--export", "a.pdf"}, u"--series richiede --count N"},
      {{"--series", "A{1}", "--count", "2"}, u"--series richiede --export SCHEMA"},
      {{"--series", "A{1}", "--count", "2", "--print"},
       u"--export, --batch e --print non si combinano cos\u00EC: vedere quendle --help"},
      {{"--series", "A{1}", "--count", "2", "--export", "a.pdf", "B"},
       u"un solo testo alla volta (racchiudere tra virgolette un testo con spazi)"},
      {{"--series", "A{1}", "--count", "2", "--export", "same.svg"},
       u"lo schema \u00ABsame.svg\u00BB non contiene {n}\u2026"},
      {{"--series", "A{1}", "--count", "x", "--export", "a.pdf"},
       u"valore non valido per --count: \u00ABx\u00BB (un numero intero da 1 a 1000000)"},
      {{"--series", "A{1}", "--count", "2", "--step", "1.5", "--export", "a.pdf"},
       u"valore non valido per --step: \u00AB1.5\u00BB (un numero intero, anche negativo, di "
       u"al massimo 18 cifre)"},
      // The series' own bounds, as the model sets them.
      {{"--series", "A{1}", "--count", "0", "--export", "a.pdf"},
       u"serie \u00ABA{1}\u00BB: il numero di etichette deve essere almeno 1"},
      {{"--series", "ART-0001", "--count", "2", "--export", "a.pdf"},
       u"serie \u00ABART-0001\u00BB: manca il campo numerico\u2026"},
      {{"--sheet", "L7160", "--series", "{99}", "--count", "5", "--export", "a.pdf"},
       u"serie \u00AB{99}\u00BB: il numero 100 non sta nelle cifre del campo"},
      {{"--sheet", "L7160", "--series", "{02}", "--count", "5", "--step", "-1", "--export",
        "a.pdf"},
       u"serie \u00AB{02}\u00BB: la serie scende sotto zero (-1)"},
      {{"--sheet", "L7160", "--series", "{1}", "--count", "2", "--step", "0", "--export", "a.pdf"},
       u"serie \u00AB{1}\u00BB: il passo non pu\u00F2 essere 0\u2026"},
      // A table as the source.
      {{"--sheet", "L7160", "--csv", "t.csv", "--batch", "l.txt", "--export", "a.pdf"},
       u"una sola origine delle etichette: --batch, --series, --copies o --csv"},
      {{"--csv", "t.csv", "--batch", "l.txt", "--export", "{n}.svg"},
       u"una sola origine delle etichette: --batch, --series, --copies o --csv"},
      {{"--sheet", "L7160", "--batch", "l.txt", "--code", "{A}", "--export", "a.pdf"},
       u"--code richiede --csv"},
      {{"--batch", "l.txt", "--line", "{A}", "--export", "{n}.svg"}, u"--line richiede --csv"},
      {{"--csv", "t.csv", "--line", "{A}", "--export", "{n}.svg"}, u"--line richiede --sheet"},
      {{"--csv", "t.csv"}, u"--csv richiede --export SCHEMA"},
      {{"--sheet", "L7160", "--csv", "t.csv", "--line", "1", "--line", "2", "--line", "3", "--line",
        "4", "--export", "a.pdf"},
       u"al massimo 3 --line: un'etichetta porta al massimo tante righe di testo"},
      {{"--sheet", "L7160", "--csv", "t.csv", "--line"}, u"manca il valore di --line"},
      // The bars leave room for the lines, and the message says so.
      {{"--sheet", "L7651", "--csv", "t.csv", "--line", "a", "--line", "b", "--height", "10",
        "--hri", "--export", "a.pdf"},
       u"barre alte 10 mm non stanno in un'etichetta alta 21,2 mm: al massimo 3,1 mm con il "
       u"testo sotto e 2 righe di testo"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args)
      line += a + ' ';
    SCOPED_TRACE(line);
    // For the failure output the message is narrowed unit by unit, so accented letters may come
    // out wrong there; the comparison itself uses the full text.
    const std::u16string got = parse_and_check(c.args).problem;
    // A row ending in the ellipsis checks the start alone: that last character is dropped from the
    // expected text and the message is cut to the same length. The test for empty comes first
    // because back() on an empty string is undefined.
    if (!c.says.empty() && c.says.back() == u'\u2026')
      EXPECT_EQ(got.substr(0, c.says.size() - 1), c.says.substr(0, c.says.size() - 1))
          << std::string(got.begin(), got.end());
    else
      EXPECT_EQ(got, c.says) << std::string(got.begin(), got.end());
  }
}

// Requests that pass, one to a block. Where the problem is asserted rather than expected, a
// refusal ends the test before the optional members of the plan are read.
TEST(CommandRequest, SheetRequestsAreRead) {
  {
    // Mixes the ways of writing the same things: a sheet name in lower case, a value after = or as
    // the next word, a decimal comma beside a decimal point.
    const outcome o = parse_and_check(
        {"--sheet", "l7160",   "--start=5", "--x",        "0,3",      "--height", "12.5",
         "--check", "--hri",   "--series",  "ART-{0001}", "--count",  "100",      "--step",
         "2",       "--print", "--printer", "Q",          "--offset", "0.5,-1.25"});
    ASSERT_EQ(o.problem, u"");
    ASSERT_TRUE(o.plan.sheet);
    // The name is the one of the sheet found, not the l7160 typed.
    EXPECT_EQ(o.plan.sheet->name, "L7160");
    EXPECT_EQ(o.plan.start, 5);
    // Millimetres become twips, 1440 to an inch of 25.4 mm, without rounding to whole ones: 0.3 mm
    // is about 17.01 twips and 12.5 mm about 708.66.
    EXPECT_DOUBLE_EQ(o.plan.look.x, 0.3 * 1440 / 25.4);
    EXPECT_DOUBLE_EQ(o.plan.look.bar_height, 12.5 * 1440 / 25.4);
    EXPECT_EQ(o.plan.look.options, (symbol_options{true, true}));
    EXPECT_EQ(o.plan.offset, (calibration{0.5, -1.25}));
    ASSERT_TRUE(o.plan.series);
    // The count is the number of labels whatever the step: with a step of 2 the hundred labels run
    // from 0001 to 0199.
    EXPECT_EQ(o.plan.series->size(), 100u);
    // Labels are counted from 0 here, so 1 asks for the second: 1 + 1 * 2 = 3, padded to the four
    // digits of the field.
    EXPECT_EQ(o.plan.series->text(1), u"ART-0003");
  }
  {
    // A custom sheet in one argument; the bars as high as the label holds
    // centred with the line under them when the window's 8.8 mm do not
    // fit; "X;Y" takes decimal commas.
    const outcome o = parse_and_check({"--sheet", "100x20:1x1:90x12+5+4", "--copies", "3", "a",
                                       "--hri", "--print", "--offset", "-0,5;1,5"});
    ASSERT_EQ(o.problem, u"");
    // The first part of the sheet is the page, 100 by 20 mm. The label of 90 by 12 mm, set 5 mm
    // from the left and 4 mm from the top, ends at 95 and 16 mm and so fits.
    EXPECT_EQ(o.plan.sheet->page_width, 100);
    // With a sheet, --copies counts labels and goes to label_copies, up to 1000000; with a plain
    // --print it goes to copies, up to 999.
    EXPECT_EQ(o.plan.label_copies, 3u);
    // 12 mm is about 680.3 twips; less 2 * 375 and plus 250 leaves bars of about 180.3 twips,
    // where 8.8 mm would be about 499.
    EXPECT_NEAR(o.plan.look.bar_height, 12 * 1440 / 25.4 - 2 * 375 + 250, 1);
    // The semicolon parts X from Y, which leaves each comma free to be a decimal one.
    EXPECT_EQ(o.plan.offset, (calibration{-0.5, 1.5}));
  }
  {
    // Three lines leave room under the bars: a small label's bars shrink.
    const outcome o =
        parse_and_check({"--sheet", "L7651", "--csv", "-", "--code", "{A}-{B}", "--line", "x {C}",
                         "--line=y", "--line", "z", "--export", "a.pdf"});
    ASSERT_EQ(o.problem, u"");
    EXPECT_EQ(*o.request.csv, "-");
    // --line may come more than once, unlike the options refused as repeated, and the order typed
    // is kept. Three is the most: a fourth is refused.
    EXPECT_EQ(o.request.lines, (std::vector<std::string>{"x {C}", "y", "z"}));
    EXPECT_EQ(o.plan.look.text_lines, 3);
    // 500 twips is about 8.8 mm; on a label 21.2 mm high the three lines push the bars below that.
    EXPECT_LT(o.plan.look.bar_height, 500);
  }
  {
    const outcome o = parse_and_check({"--sheets"});
    EXPECT_EQ(o.problem, u"");
    EXPECT_TRUE(o.request.sheets);
  }
  {
    const outcome o = parse_and_check(
        {"--series", "B-{9}", "--count", "3", "--step", "-4", "--export", "{n}.svg"});
    ASSERT_EQ(o.problem, u"");
    ASSERT_TRUE(o.plan.series);
    // A step may go down: the third label is 9 - 2 * 4 = 1, the last one before the series would
    // fall below zero.
    EXPECT_EQ(o.plan.series->text(2), u"B-1");
  }
  {
    // The printer's own roll: its size comes from the queue.
    const outcome o = parse_and_check({"--sheet", "Rotolo", "--copies", "3", "A", "--print"});
    EXPECT_EQ(o.problem, u"");
    ASSERT_TRUE(o.plan.sheet);
    EXPECT_TRUE(o.plan.sheet->roll);
    // A width of 0 means that the label's size is not known yet. That passes with --print; the
    // same bare name with --export is refused, as a file has no printer to ask.
    EXPECT_EQ(o.plan.sheet->label_width, 0);
    EXPECT_EQ(o.plan.label_copies, 3u);
  }
  {
    const outcome o = parse_and_check({"--sheet", "rotolo:101.6x50.8", "--copies", "3", "A",
                                       "--export", "r.zpl", "--dpi", "300"});
    EXPECT_EQ(o.problem, u"");
    // A .zpl is accepted here because the sheet is a roll; L7160 with the same ending is refused.
    // --dpi is let through with the ZPL, though not with a roll written as PDF.
    EXPECT_EQ(o.plan.format, file_format::zpl);
    EXPECT_EQ(o.plan.dpi, 300);
  }
}

TEST(CommandRequest, WellFormedRequestsAreRead) {
  {
    const outcome o = parse_and_check({"--export=a.png", "--dpi", "300", "--check", "--hri", "x"});
    ASSERT_EQ(o.problem, u"");
    // The request keeps the name as typed, while the number read from --dpi and the format told by
    // the ending .png are found in the plan.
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
    // After -- the text -12 is taken as it is; without it the same word is refused as an unknown
    // option.
    EXPECT_EQ(o.request.texts, std::vector<std::string>{"-12"});
  }
  {
    // A name keeps its bytes, whatever they are.
    const outcome o = parse_and_check({"--export", "y\xE0.svg", "A"});
    ASSERT_EQ(o.problem, u"");
    // The byte E0 reaches the request unchanged, although it is not valid UTF-8 here. Replacing it
    // would name another file; the escaped form is for messages.
    EXPECT_EQ(*o.request.export_to, "y\xE0.svg");
  }
  {
    const outcome o =
        parse_and_check({"--print", "--full-ascii", "--ratio", "2,5", "--reduce=0,05", "Lotto-7a"});
    ASSERT_EQ(o.problem, u"");
    EXPECT_TRUE(o.plan.symbol.full_ascii);
    // The ratio is held in tenths and the reduction in hundredths of a millimetre, so 2,5 becomes
    // 25 and 0,05 becomes 5, whole numbers that compare exactly.
    EXPECT_EQ(o.plan.symbol.ratio_tenths, 25);
    EXPECT_EQ(o.plan.symbol.reduction, 5);
  }
  {
    // The same words are refused in the table of usage errors, where writes_emf is false.
    const outcome o = parse_and_check({"--export", "a.emf", "A"}, true);
    EXPECT_EQ(o.problem, u"");
    EXPECT_EQ(o.plan.format, file_format::emf);
  }
  {
    // A .pdf without {n} passes where same.svg is refused, because one PDF can gather the rows as
    // pages.
    const outcome o = parse_and_check({"--batch", "l.txt", "--export", "all.pdf"});
    EXPECT_EQ(o.problem, u"");
    // 600 is what this PDF gets when --dpi is not given. jobs stays 0 without --jobs, a value that
    // cannot come from the command line, where the range starts at 1.
    EXPECT_EQ(o.plan.dpi, 600);
    EXPECT_EQ(o.plan.jobs, 0);
  }
  {
    const outcome o = parse_and_check({"--batch", "l.txt", "--export", "{n}.svg", "--jobs", "256"});
    EXPECT_EQ(o.problem, u"");
    EXPECT_EQ(o.plan.jobs, 256);
  }
  // A label printer's own resolution: 203 dpi unless told; --reduce 0 is
  // no reduction.
  for (const auto& [dpi, expected] :
       {std::pair{"", 203}, std::pair{"300", 300}, std::pair{"600", 600}}) {
    // --reduce is given on purpose: a ZPL refuses a real reduction such as 0.03 but has to let 0
    // through.
    std::vector<std::string> args{"--batch", "l.txt", "--export", "out/{n}.zpl", "--reduce", "0"};
    // Looks at the first character of the text: the empty string ends at once, so that row runs
    // without --dpi and must get the default.
    if (*dpi) {
      args.push_back("--dpi");
      args.push_back(dpi);
    }
    const outcome o = parse_and_check(args);
    EXPECT_EQ(o.problem, u"");
    EXPECT_EQ(o.plan.format, file_format::zpl);
    EXPECT_EQ(o.plan.dpi, expected);
  }
}

TEST(CommandRequest, HelpAndVersionInEveryForm) {
  for (const char* form : {"--help", "-help", "-h", "-?", "/?"}) {
    SCOPED_TRACE(form);
    // A fresh request for each form, so that a flag set by one form cannot make the next one pass.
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

// One option anywhere is enough for the command line, as in A --hri, and so is a bare --. Plain
// text, a lone - and no arguments at all go to the window.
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
    // front() needs an element, so the row without arguments gets a name of its own.
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
    EXPECT_EQ(wants_command_line(c.args), c.command_line);
  }
}

} // namespace

namespace {

// A page-long argument is cut where a message echoes it.
TEST(CommandRequest, AHugeSheetOrSeriesIsEchoedCut) {
  const std::string huge(100000, 'Q');
  // The long text goes through three different refusals: an unknown sheet name, a custom sheet
  // that does not read and a series without a numeric field.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--sheet", huge, "--copies", "1", "A", "--export", "a.pdf"},
        {"--sheet", "A4:" + huge, "--copies", "1", "A", "--export", "a.pdf"},
        {"--sheet", "L7160", "--series", huge, "--count", "2", "--export", "a.pdf"}}) {
    const outcome o = parse_and_check(args);
    // Echoed whole, the text would make a problem of more than 100000 characters; 400 leaves room
    // for the sentence around a cut echo.
    EXPECT_LT(o.problem.size(), 400u);
    // The echo must end in an ellipsis, with a bracket opening on 1000 after the closing quote.
    // Stopping at those digits lets one search fit both lengths, 100000 for the bare text and
    // 100003 with A4: before it.
    EXPECT_NE(o.problem.find(u"\u2026\u00BB (1000"), std::u16string::npos);
  }
}

} // namespace

// --verify takes its own options and refuses the others by name.
TEST(CommandRequest, VerifyRequests) {
  // Beside --verify the range of --dpi goes up to 9600, where an export stops at 2400. --expect
  // belongs to --verify but is refused once --sheet is added too. In the white 230/120 the second
  // number is a percentage above 100.
  const struct {
    std::vector<std::string> args;
    std::u16string says;
  } refused[] = {
      {{"--verify", "s.png", "--export", "a.svg"}, u"--export non si usa con --verify"},
      {{"--verify", "s.png", "--print"}, u"--print non si usa con --verify"},
      {{"--verify", "s.png", "--ratio", "3"}, u"--ratio non si usa con --verify"},
      {{"--verify", "s.png", "TEXT"},
       u"un solo testo alla volta (racchiudere tra virgolette un testo con spazi)"},
      {{"--verify", "s.png", "--dpi", "50"},
       u"valore non valido per --dpi: \u00AB50\u00BB (un numero intero da 72 a 9600)"},
      {{"--verify", "s.png", "--sheet", "L7160", "--expect", "A"},
       u"--expect non si usa con --sheet"},
      {{"--verify", "s.png", "--white", "230/120"},
       u"--white vuole il grigio di un bianco noto nella scansione e, dopo /, la sua "
       u"riflettanza in % (230/88), non \u00AB230/120\u00BB"},
      {{"--json", "--export", "a.svg", "A"}, u"--json richiede --verify"},
      {{"--expect", "A", "--export", "a.svg", "A"}, u"--expect richiede --verify"},
  };
  for (const auto& t : refused) {
    SCOPED_TRACE(testing::PrintToString(t.args));
    EXPECT_EQ(parse_and_check(t.args).problem, t.says);
  }
  const outcome o = parse_and_check(
      {"--verify", "s.tif", "--dpi=1200", "--check", "--json", "--white", "230/88,5"});
  EXPECT_EQ(o.problem, u"");
  EXPECT_EQ(*o.request.verify, "s.tif");
  EXPECT_TRUE(o.request.json);
  EXPECT_EQ(o.plan.dpi, 1200);
  // Beside --verify the check character asked for with --check is read back from the grading
  // settings of the plan.
  EXPECT_TRUE(o.plan.grading.check_character);
  EXPECT_EQ(o.plan.grading.white_grey, 230);
  // 88,5 is read with its decimal comma, and 88.5 has an exact binary form, so a plain comparison
  // of doubles holds.
  EXPECT_EQ(o.plan.grading.white_reflectance, 88.5);
  const outcome sheet = parse_and_check({"--verify", "page.png", "--sheet", "L7160"});
  EXPECT_EQ(sheet.problem, u"");
  ASSERT_TRUE(sheet.plan.sheet);
  EXPECT_EQ(sheet.plan.sheet->name, "L7160");
  // Without --dpi the plan of a --verify keeps 0, where an export gets a default such as 600 for a
  // PDF or 203 for a ZPL.
  EXPECT_EQ(sheet.plan.dpi, 0);
}
