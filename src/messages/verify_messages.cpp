/*
 * Turns graded scans into Italian text: a per-line table, summary lines, label and caption lines,
 * and the command line's messages and help. Nothing is printed here; the public functions return
 * new strings, or a vector of them, and leave output to the caller. Small helpers widen numbers,
 * quote text and attach grade letters, and cat joins the pieces. The full report is the table from
 * scan_table, an empty line, then the lines of grade_summary. No mutable state is shared, so the
 * functions can be called in any order.
 */
#include "messages/verify_messages.h"

#include "grading/grade_scale.h"
#include "messages/label_messages.h"

#include <initializer_list>
#include <string_view>

namespace messages {

namespace {

// Pieces joined in one call: the Windows exe is held to 500 KB, and each
// `+` of strings is a temporary with its own code.
std::u16string cat(std::initializer_list<std::u16string_view> pieces) {
  // The pieces are views, so what they point at must live until the call ends. Temporaries such as
  // whole(n) or quoted(s) written inside the braces do, since they last until the end of the full
  // expression.
  std::u16string out;
  for (const std::u16string_view piece : pieces)
    out += piece;
  return out;
}

// The grade is the index into the letters: 0 gives F, 3 gives B, 4 gives A. Anything outside 0 to
// 4 falls back to F instead of reading past the array. The view points into a static array, so it
// stays valid after the return.
std::u16string_view letter_of(int grade) {
  static const char16_t letters[] = u"FDCBA";
  return {letters + (grade >= 0 && grade <= 4 ? grade : 0), 1};
}

// Widens byte by byte with no decoding, so it is right only for plain ASCII such as digits and
// grade strings. Text with accents must not come through here.
std::u16string ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string whole(long long n) { return ascii(std::to_string(n)); }

// Pads the cell to its width, but a cell that fills or exceeds it still gets one space, so
// neighbours never run together. At width 7, "Linea" gets two spaces; a cell of 8 characters gets
// one and pushes the rest of its row right by two.
void column(std::u16string& line, const std::u16string& cell, std::size_t width) {
  line += cell;
  line.append(cell.size() < width ? width - cell.size() : 1, u' ');
}

// A value of "3" with grade 3 becomes "3 B".
std::u16string graded(const std::u16string& value, int grade) {
  return cat({value, u" ", letter_of(grade)});
}

std::u16string quoted(const std::u16string& s) { return cat({u"\u00AB", s, u"\u00BB"}); }

} // namespace

std::u16string scan_table(const symbol_grade& g) {
  // Widths, heads and cells are parallel lists: the loops run over heads and cells and index
  // widths with the same k. A new column needs an entry at the same place in all three.
  static const std::size_t widths[] = {7, 7, 9, 9, 9, 8, 9, 7, 9, 7, 4};
  std::u16string out;
  const std::u16string heads[] = {u"Linea",   u"Rmax",   u"Rmin", u"SC",   u"ECmin", u"MOD",
                                  u"Difetti", u"Decod.", u"V",    u"Zone", u"Voto"};
  for (std::size_t k = 0; k < std::size(heads); ++k)
    column(out, heads[k], widths[k]);
  // Needs no test for an empty string: the last heading's letters stop the loop.
  while (out.back() == u' ')
    out.pop_back();
  out += u'\n';
  for (std::size_t n = 0; n < g.scans.size(); ++n) {
    const scan_profile& s = g.scans[n];
    const scan_grades& q = s.grades;
    // Each cell a figure (decimals; -1 none, -2 a dash: nothing decoded)
    // and its grade's letter (-1 none): a table, for the Windows exe's size.
    const bool read = s.reading.decoded;
    // The order must follow the headings. Scan lines are numbered from 1, and a line that was not
    // decoded gets grade 0, so an F stands beside its dash.
    const struct {
      double value;
      int decimals, grade;
    } cells[] = {{double(n + 1), 0, -1},
                 {s.rmax, 1, -1},
                 {s.rmin, 1, q.rmin},
                 {s.sc, 1, q.sc},
                 {s.ecmin, 1, q.ecmin},
                 {s.mod, 2, q.mod},
                 {s.defects, 2, q.defects},
                 {0, -1, q.decode},
                 {s.reading.decodability, read ? 2 : -2, read ? q.decodability : 0},
                 {0, -1, q.quiet_zones},
                 {double(q.scan()), 0, q.scan()}};
    std::u16string line;
    for (std::size_t k = 0; k < std::size(cells); ++k) {
      std::u16string cell = cells[k].decimals >= 0    ? fixed(cells[k].value, cells[k].decimals)
                            : cells[k].decimals == -2 ? u"- "
                                                      : u"";
      // The separating space is added only after a figure, so the columns that carry just a grade
      // start with their letter.
      if (cells[k].grade >= 0) {
        if (!cell.empty())
          cell += u' ';
        cell += letter_of(cells[k].grade);
      }
      column(line, cell, widths[k]);
    }
    // Removes the padding column left after the last cell, so rows carry no trailing blanks.
    while (!line.empty() && line.back() == u' ')
      line.pop_back();
    out += line;
    out += u'\n';
  }
  return out;
}

// Returns four lines, or five when a check character was asked for and the symbol decoded.
std::vector<std::u16string> grade_summary(const symbol_grade& g, const grading_options& o) {
  std::vector<std::u16string> out;
  // A named local, because cat takes a view of this single character, which has no terminator; the
  // explicit length 1 in the braces bounds it.
  const char16_t mean_letter = static_cast<char16_t>(g.letter);
  out.push_back(cat({u"Voto del simbolo: ",
                     ascii(written_grade(g)),
                     u" (",
                     {&mean_letter, 1},
                     u"), la media delle ",
                     whole(static_cast<long long>(g.scans.size())),
                     u" linee"}));
  if (g.decoded)
    out.push_back(
        cat({u"Letto: ", quoted(g.text(o)), u", girato di ", whole(g.where.degrees()), u" gradi"}));
  else
    out.push_back(u"Letto: nulla, nessuna linea si decodifica");
  // Without a decoded text there is nothing to check, so the verdict is left out rather than
  // reported as wrong.
  if (o.check_character && g.decoded)
    out.push_back(g.check_ok ? u"Carattere di controllo: giusto" : check_character_wrong());
  out.push_back(cat({u"X: ", fixed(g.narrow_mm, 3), u" mm, ", fixed(g.narrow_px, 1),
                     u" pixel; largo/stretto ", fixed(g.ratio, 2), u"; spazio tra i caratteri ",
                     fixed(g.gap, 2), u" X; altezza delle barre ", fixed(g.height_mm, 1), u" mm"}));
  out.push_back(cat({u"Apertura: ", fixed(g.aperture_mm, 3), u" mm (", whole(g.aperture),
                     u"), luce ", whole(grading_wavelength), u" nm"}));
  return out;
}

std::u16string verify_report(const symbol_grade& g, const grading_options& o) {
  std::u16string out = scan_table(g);
  // The table already ends in a newline, so this one makes the empty line before the summary.
  out += u'\n';
  for (const std::u16string& line : grade_summary(g, o)) {
    out += line;
    out += u'\n';
  }
  return out;
}

// Any number not above 0 counts as outside the labels: the wording changes and the number's piece
// is an empty string. A symbol that was not decoded still shows its grade, followed by "non
// letto".
std::u16string sheet_label_line(int number, const symbol_grade& g, const grading_options& o) {
  const char16_t mean_letter = static_cast<char16_t>(g.letter);
  return cat({number > 0 ? u"Etichetta " : u"Fuori dalle etichette",
              number > 0 ? whole(number) : std::u16string(),
              u": ",
              ascii(written_grade(g)),
              u" (",
              {&mean_letter, 1},
              u") ",
              g.decoded ? quoted(g.text(o)) : u"non letto"});
}

// Same rule for the number as sheet_label_line, but in lower case, since the words follow a colon.
std::u16string worst_label(int number, const symbol_grade& g) {
  const char16_t mean_letter = static_cast<char16_t>(g.letter);
  return cat({u"La peggiore: ",
              number > 0 ? u"etichetta " : u"fuori dalle etichette",
              number > 0 ? whole(number) : std::u16string(),
              u", ",
              ascii(written_grade(g)),
              u" (",
              {&mean_letter, 1},
              u")"});
}

std::u16string worst_line_caption(int line, int grade, std::size_t marked) {
  return cat({u"La linea ", whole(line), u", la peggiore (", graded(whole(grade), grade), u")",
              marked > 0 ? u": in rosso gli elementi che la tengono sotto la A" : u""});
}

std::u16string image_unreadable(const std::u16string& path) {
  return cat(
      {u"impossibile leggere l'immagine ", quoted(path), u" (PNG, TIFF, JPEG, PBM, PGM o PPM)"});
}

// Names the --dpi option, so it suits the command line; dpi_asked words the same problem without
// it.
std::u16string image_without_dpi(const std::u16string& path) {
  return cat({u"l'immagine ", quoted(path),
              u" non dice la sua risoluzione: indicarla con --dpi N (i punti per pollice della "
              u"scansione)"});
}

std::u16string dpi_asked(const std::u16string& path) {
  return cat({u"l'immagine ", quoted(path),
              u" non dice la sua risoluzione: indicare i punti per pollice della scansione"});
}

std::u16string dpi_field() { return u"Punti per pollice:"; }

std::u16string dpi_field_name() { return u"i punti per pollice"; }

std::u16string no_symbol_found(const std::u16string& path) {
  return cat({u"nessun codice Code 39 leggibile in ", quoted(path)});
}

// The noun is plural whatever the count, so this is meant for two symbols or more.
std::u16string several_symbols(std::size_t found) {
  return cat({whole(static_cast<long long>(found)),
              u" codici nell'immagine: valutato il pi\u00F9 grande; per tutti, --sheet FOGLIO"});
}

std::u16string not_decoded() { return u"il codice non si decodifica su nessuna linea"; }

std::u16string check_character_wrong() {
  return u"il carattere di controllo non corrisponde al testo";
}

// The order matters: the text read comes first, the expected one second, and both are the same
// type, so a swap would compile.
std::u16string text_differs(const std::u16string& read, const std::u16string& expected) {
  return cat({u"letto ", quoted(read), u", atteso ", quoted(expected)});
}

std::u16string bad_white(const std::u16string& value) {
  return cat({u"--white vuole il grigio di un bianco noto nella scansione e, dopo /, la sua "
              u"riflettanza in % (230/88), non ",
              quoted(value)});
}

std::u16string option_not_with_verify(const std::u16string& option) {
  return cat({option, u" non si usa con --verify"});
}

std::u16string verify_usage() {
  return u"\n"
         u"Verifica di una stampa (la scansione di un codice, come la vede un verificatore):\n"
         u"  quendle --verify IMMAGINE [--dpi N] [--expect TESTO] [--check] [--json]\n"
         u"          [--white GRIGIO/R] [--sheet FOGLIO]\n"
         u"                                             il voto ISO/IEC 15416 (4.0/10/660),\n"
         u"                                             linea per linea\n"
         u"\n"
         u"  IMMAGINE     PNG, TIFF, JPEG, PBM, PGM o PPM, a 600 dpi o pi\u00F9 per la barra di\n"
         u"               0,353 mm; la risoluzione dal file, o --dpi N\n"
         u"  --expect T   il testo che deve leggersi\n"
         u"  --check      l'ultimo carattere \u00E8 il controllo modulo 43 e deve tornare\n"
         u"  --json       lo stesso come un oggetto JSON, per gli script\n"
         u"  --white G/R  calibrazione: il grigio G che la scansione d\u00E0 a un bianco di\n"
         u"               riflettanza nota R % (senza, il massimo del formato \u00E8 100 %)\n"
         u"  --sheet F    la scansione di un foglio intero: ogni etichetta e la peggiore\n"
         u"Stato d'uscita con --verify: 0 il codice si legge (ed \u00E8 il testo atteso),\n"
         u"1 no, 2 errore d'uso o immagine illeggibile.\n";
}

} // namespace messages
