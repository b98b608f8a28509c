/*
 * Builds the Italian sentences that the command line and the labels dialog show about sheets,
 * series, tables, print quality and printers. Small helpers in the unnamed namespace turn numbers,
 * twips and quoted text into UTF-16 pieces, and the public functions join them with fixed words.
 * Numbers with decimals go through fixed, which decimal trims, so the decimal comma is the same
 * throughout. A blank label's cause is put into words by blank_reason, which the functions about
 * blank labels share. No state is kept between calls: each result depends on the arguments and on
 * constants or tables of the model.
 */
#include "messages/label_messages.h"

#include "messages/messages.h"
#include "model/bounds.h"
#include "model/builtin_templates.h"
#include "model/label_placement.h"
#include "model/millimetres.h"

#include <cmath>

namespace messages {

namespace {

// Widens byte by byte, so it is right for ASCII only: a UTF-8 sequence would come out as several
// unrelated characters. Here it gets digits from std::to_string and the names and pages of
// templates.
void append_ascii(std::u16string& out, const std::string& s) {
  for (char c : s)
    out += static_cast<char16_t>(c);
}

// Takes long long so that one function serves int and, through the callers' casts, std::size_t. It
// writes no thousands separator.
std::u16string number(long long n) {
  std::u16string out;
  append_ascii(out, std::to_string(n));
  return out;
}

// Adds the guillemets but neither shortens nor escapes; text that may run long goes through
// quoted_cut instead.
std::u16string quoted(const std::u16string& s) {
  std::u16string out = u"\u00AB";
  out += s;
  out += u"\u00BB";
  return out;
}

// An argument as a message echoes it: a page-long one is cut, its length
// said, so that the message stays a line.
std::u16string quoted_cut(const std::u16string& s) {
  constexpr std::size_t shown = 60;
  // The margin of 10 avoids a cut that saves nothing, since the ellipsis and the length take room
  // too: 70 units are echoed whole, 71 become the first 60 with "(71 caratteri)".
  if (s.size() <= shown + 10)
    return quoted(s);
  std::size_t cut = shown;
  // A high surrogate as the last unit kept would lose its other half, so the cut moves back by one
  // and the pair is dropped whole.
  if (s[cut - 1] >= 0xD800 && s[cut - 1] <= 0xDBFF)
    --cut;
  std::u16string out = quoted(s.substr(0, cut) + u"\u2026");
  out += u" (";
  // The length is that of the whole argument in UTF-16 units, so a character outside the basic
  // plane counts as two.
  out += number((long long)s.size());
  out += u" caratteri)";
  return out;
}

// Lengths in the label model are in twips; this is where they become millimetres for a message. At
// the default one decimal, trailing zeros go, so 50.04 mm reads "50 mm".
std::u16string mm(double twips, int decimals = 1) {
  std::u16string out = decimal(millimetres::of_twips(twips), decimals);
  out += u" mm";
  return out;
}

// The width is counted from the start of the line, not of the column. Text already at or past it
// still gets one space, so that two columns never run together.
void pad(std::u16string& s, std::size_t width) {
  s.append(s.size() < width ? width - s.size() : 1, u' ');
}

std::u16string from_ascii(const std::string& s) {
  std::u16string out;
  append_ascii(out, s);
  return out;
}

constexpr char16_t example[] = u"A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1";

// Gives only the clause after the colon in custom_sheet_refused. The switch has no default, so a
// compiler that warns of unhandled enumerators can point out a new sheet_problem; none gives an
// empty string.
std::u16string sheet_problem_words(sheet_problem p) {
  switch (p) {
  case sheet_problem::not_positive:
    return u"misure, passi, colonne e righe devono essere pi\u00F9 di zero";
  case sheet_problem::page_too_large:
    return u"la pagina supera i 1200 mm";
  case sheet_problem::too_many_labels:
    return u"pi\u00F9 di 1000 etichette in un foglio";
  case sheet_problem::pitch_below_width:
    return u"il passo orizzontale \u00E8 minore della larghezza dell'etichetta: le etichette si "
           u"sovrapporrebbero";
  case sheet_problem::pitch_below_height:
    return u"il passo verticale \u00E8 minore dell'altezza dell'etichetta: le etichette si "
           u"sovrapporrebbero";
  case sheet_problem::labels_off_right:
    return u"l'ultima colonna esce dal bordo destro della pagina";
  case sheet_problem::labels_off_bottom:
    return u"l'ultima riga esce dal bordo inferiore della pagina";
  case sheet_problem::none:
    break;
  }
  return {};
}

// Each clause shows how the part at fault is written, so its spelling has to follow what the
// custom sheet parser accepts. The result is empty for none.
std::u16string part_words(custom_part p) {
  switch (p) {
  case custom_part::form:
    return u"servono tre o quattro parti separate da \u00AB:\u00BB";
  case custom_part::page:
    return u"la pagina va scritta A3, A4, A5, Letter, Legal o LARGHEZZAxALTEZZA in mm";
  case custom_part::grid:
    return u"colonne e righe vanno scritte COLONNExRIGHE, come 3x7";
  case custom_part::label:
    return u"l'etichetta va scritta LARGHEZZAxALTEZZA+SINISTRA+ALTO in mm, come "
           u"63.5x38.1+7.21+15.15";
  case custom_part::pitch:
    return u"il passo va scritto ORIZZONTALExVERTICALE in mm, come 66.04x38.1";
  case custom_part::roll:
    return u"un rotolo va scritto rotolo:LARGHEZZAxALTEZZA in mm, come rotolo:101.6x50.8";
  case custom_part::none:
    break;
  }
  return {};
}

// The problem decides which other members of the label are read: needed is a width for too_wide
// and line_too_wide but a height for too_tall, in twips each time. The result is a clause without
// a full stop, empty when nothing is wrong.
std::u16string blank_reason(const filled_label& l) {
  switch (l.problem) {
  case label_problem::not_utf8:
    return not_utf8();
  case label_problem::nul:
    return holds_nul();
  case label_problem::empty:
    return empty_text();
  case label_problem::refused:
    return refused_in_line(l.symbol.outcome);
  case label_problem::too_long:
    return too_long(l.characters, bounds::max_characters);
  case label_problem::too_wide: {
    std::u16string out = u"il codice a barre \u00E8 largo ";
    out += mm(l.needed);
    out += u", l'etichetta ";
    out += mm(l.box.width);
    return out;
  }
  case label_problem::too_tall: {
    std::u16string out = u"il codice a barre \u00E8 alto ";
    out += mm(l.needed);
    out += u", l'etichetta ";
    out += mm(l.box.height);
    return out;
  }
  // Both faults belong to the table's record, so the words are chosen by the fault kept in l.text,
  // not by l.problem; the two have to agree.
  case label_problem::surplus_fields:
  case label_problem::record_too_long:
    return record_refused(l.text);
  case label_problem::line_unshown: {
    std::u16string out = u"la riga di testo ";
    out += number((long long)l.line + 1);
    out += u" ha un carattere che l'etichetta non sa stampare: ";
    out += code_point(l.character);
    return out;
  }
  case label_problem::line_too_wide: {
    std::u16string out = u"la riga di testo ";
    out += number((long long)l.line + 1);
    out += u' ';
    // The line is looked up by its index without a check: l.line must be within l.text.lines
    // whenever this problem is set.
    out += quoted(l.text.lines[l.line]);
    out += u" \u00E8 larga ";
    out += mm(l.needed);
    out += u" anche in corpo 6, l'etichetta ";
    out += mm(l.box.width);
    return out;
  }
  case label_problem::none:
    break;
  }
  return {};
}

} // namespace

// By whole numbers, not printf: the program's locale may make it write a
// comma or a point.
std::u16string fixed(double value, int decimals) {
  // Scales by a power of ten to work on one whole number. For 7.05 with 2 decimals: scale 100,
  // scaled 705, whole part 7, remainder 5, written "7,05".
  long long scale = 1;
  for (int i = 0; i < decimals; ++i)
    scale *= 10;
  // Halves round away from zero. The scaled value has to fit a long long, which bounds how large
  // value and decimals may be together.
  const long long scaled = std::llround(value * double(scale));
  // The sign is removed in unsigned arithmetic because negating the lowest long long as a signed
  // number would overflow.
  const unsigned long long magnitude =
      scaled < 0 ? 0ULL - (unsigned long long)scaled : (unsigned long long)scaled;
  std::u16string out;
  // The sign comes from the rounded number, not from value, so -0.04 at one decimal gives "0,0"
  // and not "-0,0".
  if (scaled < 0)
    out += u'-';
  append_ascii(out, std::to_string(magnitude / (unsigned long long)scale));
  if (decimals > 0) {
    const std::string fraction = std::to_string(magnitude % (unsigned long long)scale);
    out += u',';
    // The remainder loses its leading zeros as a number; they are put back here, or 7,05 would
    // read "7,5".
    out.append(std::size_t(decimals) - fraction.size(), u'0');
    append_ascii(out, fraction);
  }
  return out;
}

std::u16string decimal(double value, int decimals) {
  std::u16string out = fixed(value, decimals);
  // Zeros are trimmed only behind a comma: without this test 100 with no decimals would shrink to
  // "1". The comma also stops the loop, so the string cannot run empty.
  if (out.find(u',') != std::u16string::npos) {
    while (out.back() == u'0')
      out.pop_back();
    // A whole number has lost all its decimals by now: "105,000" is "105," here, and the comma
    // goes too.
    if (out.back() == u',')
      out.pop_back();
  }
  return out;
}

std::u16string sheet_line(const label_template& t) {
  std::u16string out = from_ascii(t.name);
  // The columns start at 9, 18 and 27 characters from the start of the line. A longer entry pushes
  // the rest of its own line to the right but stays separated by a space.
  pad(out, 9);
  // A sheet without a named page shows its page size in millimetres in that column.
  if (t.page.empty()) {
    out += decimal(t.page_width);
    out += u'x';
    out += decimal(t.page_height);
  } else {
    out += from_ascii(t.page);
  }
  pad(out, 18);
  out += number(t.columns);
  out += u" x ";
  out += number(t.rows);
  pad(out, 27);
  out += decimal(t.label_width);
  out += u" x ";
  out += decimal(t.label_height);
  out += u" mm";
  // The test is on the page's name, so a sheet whose page is given only by its size gets no
  // inches, even at Letter's measures. A label 66.675 mm wide adds "2,625" here.
  if (t.page == "Letter") {
    out += u" (";
    out += decimal(t.label_width / millimetres::per_inch);
    out += u" x ";
    out += decimal(t.label_height / millimetres::per_inch);
    out += u" in)";
  }
  return out;
}

std::u16string unknown_sheet(const std::u16string& name) {
  std::u16string out = u"foglio sconosciuto ";
  // The name is what the user typed and may be of any length, so it is echoed cut.
  out += quoted_cut(name);
  out += u": quendle --sheets elenca quelli conosciuti; un foglio personalizzato si scrive ";
  out += custom_sheet_form();
  return out;
}

std::u16string custom_sheet_form() {
  std::u16string out =
      u"PAGINA:COLONNExRIGHE:LARGHEZZAxALTEZZA+SINISTRA+ALTO[:PASSOxPASSO] in mm, come ";
  out += example;
  return out;
}

std::u16string custom_sheet_refused(const std::u16string& argument, const custom_sheet& parsed) {
  std::u16string out = u"foglio personalizzato ";
  out += quoted_cut(argument);
  out += u": ";
  // A part that cannot be read comes before a layout problem, because the layout says something
  // only when all parts were read. The words for a roll already give its whole form, so the form
  // of a sheet is not added to them.
  if (parsed.bad_part == custom_part::roll) {
    out += part_words(parsed.bad_part);
  } else if (parsed.bad_part != custom_part::none) {
    out += part_words(parsed.bad_part);
    out += u" (";
    out += custom_sheet_form();
    out += u')';
  } else {
    out += sheet_problem_words(parsed.problem);
  }
  return out;
}

std::u16string series_refused(const std::u16string& pattern, const series_result& r) {
  std::u16string out = u"serie ";
  out += quoted_cut(pattern);
  out += u": ";
  // Only overflow and below_zero read r.number, the number at which the series fails; the other
  // cases are about the pattern or the options. With none the line would end after its colon.
  switch (r.problem) {
  case series_problem::no_field:
    out += u"manca il campo numerico: le cifre tra graffe, come in ART-{0001}";
    break;
  case series_problem::two_fields:
    out += u"un solo campo numerico tra graffe, come in ART-{0001}";
    break;
  case series_problem::bad_field:
    out += u"il campo numerico va scritto con sole cifre tra due graffe, come in ART-{0001}";
    break;
  case series_problem::field_too_wide:
    out += u"il campo numerico ha pi\u00F9 di ";
    out += number(label_series::max_width);
    out += u" cifre";
    break;
  case series_problem::count_zero:
    out += u"il numero di etichette deve essere almeno 1";
    break;
  case series_problem::step_zero:
    out += u"il passo non pu\u00F2 essere 0: ogni etichetta avrebbe lo stesso numero";
    break;
  case series_problem::overflow:
    out += u"il numero ";
    out += number(r.number);
    out += u" non sta nelle cifre del campo";
    break;
  case series_problem::below_zero:
    out += u"la serie scende sotto zero (";
    out += number(r.number);
    out += u')';
    break;
  case series_problem::none:
    break;
  }
  return out;
}

std::u16string look_refused(look_problem problem, const label_template& sheet,
                            const label_look& look) {
  const std::vector<layout::box> boxes = label_boxes(sheet);
  // The first box stands for the labels of the sheet. A sheet that yields no boxes gives a box of
  // zero size, so front is not called on an empty vector.
  const layout::box label = boxes.empty() ? layout::box{} : boxes.front();
  std::u16string out;
  switch (problem) {
  case look_problem::x_too_small: {
    // As many decimals as it takes to read apart from the minimum: 0.1909
    // is not "0,191".
    const double x = millimetres::of_twips(look.x);
    int decimals = 3;
    // Compares the texts as they will be read, not the values. With a minimum that reads "0,191",
    // 0.1909 reads the same at three decimals and "0,1909" at four, where the loop stops. Six
    // decimals are the limit.
    while (decimals < 6 && decimal(x, decimals) == decimal(label_bounds::min_x_mm, 3))
      ++decimals;
    out = u"una barra stretta di ";
    out += decimal(x, decimals);
    out += u" mm \u00E8 sotto il minimo di ";
    out += decimal(label_bounds::min_x_mm);
    out += u" mm per cui i lettori sono fatti";
    break;
  }
  case look_problem::x_too_wide:
    out = u"con una barra stretta di ";
    // Three decimals here, as X is a fraction of a millimetre and one decimal would hide most of
    // it; the label's width keeps one.
    out += mm(look.x, 3);
    out += u" nessun codice a barre sta in un'etichetta larga ";
    out += mm(label.width);
    break;
  case look_problem::label_too_low:
    out = u"un'etichetta alta ";
    out += mm(label.height);
    out += u" \u00E8 troppo bassa per barre di almeno ";
    out += decimal(label_bounds::min_bar_height_mm);
    out += look.options.caption ? u" mm e il testo sotto" : u" mm";
    break;
  case look_problem::height_too_low:
    out = u"barre alte ";
    out += decimal(millimetres::of_twips(look.bar_height), 3);
    out += u" mm sono troppo basse per un lettore: almeno ";
    out += decimal(label_bounds::min_bar_height_mm);
    out += u" mm";
    break;
  case look_problem::height_too_big:
    out = u"barre alte ";
    out += mm(look.bar_height);
    out += u" non stanno in un'etichetta alta ";
    out += mm(label.height);
    // The greatest height is named only when it is above zero; otherwise no height would fit and
    // there is nothing to suggest.
    if (const double most = max_bar_height(sheet, look); most > 0) {
      out += u": al massimo ";
      // Rounded down to a tenth so that the height suggested fits when typed back: 12.68 mm gives
      // "12,6", where ordinary rounding would give 12,7, too tall by a little.
      out += decimal(std::floor(millimetres::of_twips(most) * 10) / 10, 1);
      out += u" mm";
    }
    if (look.options.caption)
      out += u" con il testo sotto";
    if (look.text_lines > 0) {
      // The caption's words have already used "con", so the lines of text join on with "e";
      // without a caption they bring their own "con".
      out += look.options.caption ? u" e " : u" con ";
      out += number(look.text_lines);
      out += look.text_lines == 1 ? u" riga di testo" : u" righe di testo";
    }
    break;
  case look_problem::none:
    break;
  }
  return out;
}

std::u16string start_out_of_range(int start, int labels) {
  std::u16string out = u"posizione di partenza ";
  out += number(start);
  out += u" fuori dal foglio: da 1 a ";
  out += number(labels);
  return out;
}

std::u16string label_left_blank(const filled_label& l, std::size_t page, text_source source) {
  // The page is written as the caller gives it, so it must already count from 1, while the label's
  // position counts from 0 and gets one added below.
  std::u16string where = u"pagina ";
  where += number((long long)page);
  where += u", etichetta ";
  where += number(l.position + 1);
  // When the source names its texts by line, the line number leads and the label's place follows
  // in brackets. Otherwise there is no line to point to, so the place comes first and the text
  // itself is quoted.
  if (named_by_line(source)) {
    std::u16string what = blank_reason(l);
    what += u" (";
    what += where;
    what += u", lasciata vuota)";
    return in_line(l.text.number, what);
  }
  std::u16string out = where;
  out += u' ';
  out += quoted(l.text.text);
  out += u", lasciata vuota: ";
  out += blank_reason(l);
  return out;
}

std::u16string sheet_summary(std::size_t labels, std::size_t pages, std::size_t blanks) {
  std::u16string out = number((long long)labels);
  // The singular is for exactly 1, so zero takes the plural, as Italian has it. The blanks are
  // told only when there are some.
  out += labels == 1 ? u" etichetta su " : u" etichette su ";
  out += number((long long)pages);
  out += pages == 1 ? u" pagina" : u" pagine";
  if (blanks > 0) {
    out += u"; ";
    out += number((long long)blanks);
    out += blanks == 1 ? u" lasciata vuota" : u" lasciate vuote";
  }
  return out;
}

// Gives four lines in a fixed order: narrow bar, ratio, quiet zone, bar height. The low flags are
// taken from q as they are; nothing is judged again here, so the words and the flag of a line
// cannot disagree.
std::vector<quality_line> quality_lines(const print_quality& q, int dpi) {
  std::vector<quality_line> out;
  std::u16string x = u"barra stretta (X): ";
  x += decimal(q.x_mm, 3);
  x += u" mm";
  // Without a count of dots the line keeps to millimetres, and dpi is not used at all.
  if (q.x_dots > 0) {
    x += u", ";
    x += number(q.x_dots);
    x += q.x_dots == 1 ? u" punto a " : u" punti a ";
    x += number(dpi);
    x += u" dpi";
  }
  if (q.x_low) {
    x += u" \u2014 sotto il minimo di ";
    x += decimal(label_bounds::min_x_mm);
    x += u" mm";
  }
  out.push_back({x, q.x_low});

  std::u16string r = u"rapporto largo/stretto: ";
  // Uses fixed, not decimal, so that a ratio of 2 reads "2,00", in the same form as the limit
  // beside it.
  r += fixed(q.ratio, 2);
  if (q.ratio_low)
    r += u" \u2014 sotto 2,00";
  out.push_back({r, q.ratio_low});

  std::u16string z = u"zona di rispetto: ";
  z += decimal(q.quiet_zone_mm, 1);
  z += u" mm (consigliata almeno ";
  // The least is rounded up, so that a quiet zone of the size shown is enough: 3.53 mm becomes
  // 35.3 tenths, then 36, "3,6". The tiny subtraction keeps a value that is exact but for
  // floating-point error, such as 35.0000000001 tenths, from going up to 36.
  z += decimal(std::ceil(q.quiet_zone_least_mm * 10 - 1e-9) / 10, 1);
  z += u" mm, 10 X)";
  if (q.quiet_zone_low)
    z += u" \u2014 troppo stretta";
  out.push_back({z, q.quiet_zone_low});

  std::u16string h = u"altezza delle barre: ";
  h += decimal(q.height_mm, 1);
  h += u" mm (consigliata almeno ";
  // Rounded up as for the quiet zone, so that the height shown is never below the one recommended.
  h += decimal(std::ceil(q.height_least_mm * 10 - 1e-9) / 10, 1);
  h += u" mm)";
  if (q.height_low)
    h += u" \u2014 sotto il consigliato";
  out.push_back({h, q.height_low});
  return out;
}

std::u16string every_label_blank(std::size_t labels, bool printing) {
  std::u16string out;
  // Both 0 and 1 take the wording without a count. The ending then depends on whether the run was
  // to print or to write a PDF.
  if (labels > 1) {
    out = u"tutte le ";
    out += number((long long)labels);
    out += u" etichette resterebbero vuote per lo stesso motivo";
  } else {
    out = u"nessuna etichetta ha un codice a barre";
  }
  out += printing ? u": niente \u00E8 stato stampato" : u": nessun PDF scritto";
  return out;
}

// Speaks for the whole run by its first label, so it holds only where the labels fail for the same
// reason. The first label must have a problem set, or the sentence ends after the comma.
std::u16string no_label_has_bars(const filled_label& first, std::size_t labels) {
  std::u16string out;
  if (labels > 1) {
    out = u"nessuna delle ";
    out += number((long long)labels);
    out += u" etichette avrebbe un codice a barre: ";
  } else {
    out = u"l'etichetta non avrebbe un codice a barre: ";
  }
  out += quoted(first.text.text);
  out += u", ";
  out += blank_reason(first);
  return out;
}

std::u16string quality_warning(const std::u16string& line) {
  std::u16string out = u"attenzione, ";
  out += line;
  return out;
}

std::u16string test_page_alone() {
  return u"--test-page stampa i contorni e le scale del foglio: non prende testi, --batch, "
         u"--series, --copies, --start, --x, --height n\u00E9 le opzioni del codice";
}

std::u16string sheets_alone() { return u"--sheets elenca i fogli e non si combina con altro"; }

std::u16string sheet_needs_action() {
  return u"indicare che cosa fare del foglio: --export FILE.pdf o --print";
}

std::u16string sheet_needs_source() {
  return u"indicare che cosa va sulle etichette: --batch ELENCO, --series SERIE --count N, "
         u"--copies N TESTO o --csv TABELLA";
}

std::u16string label_sources_conflict() {
  return u"una sola origine delle etichette: --batch, --series, --copies o --csv";
}

std::u16string sheet_export_not_pdf(const std::u16string& target) {
  std::u16string out = u"un foglio di etichette si esporta in PDF: ";
  out += quoted(target);
  out += u" deve finire in .pdf";
  return out;
}

std::u16string zpl_needs_roll(const std::u16string& target) {
  std::u16string out = u"uno ZPL \u00E8 per le stampanti di etichette: ";
  out += quoted(target);
  out += u" si scrive da un rotolo, --sheet rotolo:LARGHEZZAxALTEZZA";
  return out;
}

std::u16string roll_needs_printer() {
  return u"\u00ABrotolo\u00BB senza misure prende l'etichetta della stampante e vale con --print; "
         u"per un file: --sheet rotolo:LARGHEZZAxALTEZZA in mm";
}

std::u16string roll_size_unknown() {
  return u"il rotolo della stampante prende la misura delle sue etichette, e la stampante non "
         u"la dice; per un PDF: Personalizzato, rotolo:LARGHEZZAxALTEZZA in mm";
}

std::u16string option_not_with_sheet(const std::u16string& option) {
  std::u16string out = option;
  out += u" non si usa con --sheet";
  return out;
}

// The parameter example hides the constant of the same name at the top, so the value shown is the
// one for the option in question.
std::u16string bad_millimetres(const std::u16string& option, const std::u16string& value,
                               const char16_t* example) {
  std::u16string out = u"valore non valido per ";
  out += option;
  out += u": ";
  out += quoted(value);
  out += u" (millimetri, come ";
  out += example;
  out += u')';
  return out;
}

std::u16string bad_offset(const std::u16string& value) {
  std::u16string out = u"valore non valido per --offset: ";
  out += quoted(value);
  out += u" (due numeri di millimetri X,Y da -";
  // The same bound serves both signs and both axes. The cast drops decimals, so a bound that is
  // not whole would be shown smaller than it is.
  out += number((long long)calibration_bounds::most_mm);
  out += u" a ";
  out += number((long long)calibration_bounds::most_mm);
  // The two examples show the two ways to write the pair: with decimal points a comma separates
  // the numbers, with decimal commas a semicolon has to.
  out += u", come 0.5,-1.2 o 0,5;-1,2)";
  return out;
}

std::u16string bad_step(const std::u16string& value) {
  std::u16string out = u"valore non valido per --step: ";
  out += quoted(value);
  out += u" (un numero intero, anche negativo, di al massimo ";
  // A step may have at most as many digits as a series field, so the limit comes from the same
  // constant.
  out += number(label_series::max_width);
  out += u" cifre)";
  return out;
}

// Also used by blank_reason for labels made from a record. An empty result means the record can be
// used, so a new fault needs its own words here or it would look like no fault.
std::u16string record_refused(const label_text& record) {
  switch (record.fault) {
  case record_fault::surplus_fields: {
    std::u16string out = number((long long)record.fields);
    out += u" campi, pi\u00F9 di quelli che l'intestazione nomina";
    return out;
  }
  case record_fault::too_long:
    return u"riga troppo lunga per una tabella";
  case record_fault::none:
    break;
  }
  return {};
}

// Names stand without quotes, as this is a plain list, while unknown_field quotes them because
// they sit inside a sentence.
std::u16string table_fields(const std::vector<std::u16string>& header) {
  std::u16string out = u"Campi: ";
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (i > 0)
      out += u", ";
    out += header[i];
  }
  return out;
}

std::u16string unknown_field(const std::u16string& option, const std::u16string& name,
                             const std::vector<std::u16string>& header) {
  std::u16string out = option;
  out += u": il campo ";
  out += quoted(name);
  out += u" non \u00E8 nella tabella; i suoi campi sono ";
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (i > 0)
      out += u", ";
    out += quoted(header[i]);
  }
  return out;
}

std::u16string too_many_lines(std::size_t most) {
  std::u16string out = u"al massimo ";
  out += number((long long)most);
  out += u" --line: un'etichetta porta al massimo tante righe di testo";
  return out;
}

std::u16string pattern_without_field(const std::u16string& pattern) {
  std::u16string out = u"lo SCHEMA ";
  out += quoted(pattern);
  out += u" non nomina n\u00E9 {n} n\u00E9 un campo della tabella: ogni riga scriverebbe lo "
         u"stesso file";
  return out;
}

std::u16string file_name_replaced(const std::u16string& name) {
  // The name expected is the one after the replacement, the one the file really has; the two
  // functions that follow report instead that no file is made.
  std::u16string out = u"il file \u00E8 ";
  out += quoted(name);
  out += u": i caratteri che un nome di file non pu\u00F2 avere sono diventati _";
  return out;
}

std::u16string file_name_leaves_folder(const std::u16string& name) {
  std::u16string out = u"nessun file: il nome ";
  out += quoted(name);
  out += u" uscirebbe dalla cartella dello SCHEMA (un campo vuoto, \".\" o \"..\")";
  return out;
}

std::u16string file_name_reserved(const std::u16string& name) {
  std::u16string out = u"nessun file: ";
  out += quoted(name);
  out += u" \u00E8 un nome che il sistema riserva ai dispositivi (CON, NUL, COM1\u2026)";
  return out;
}

// Starts with an empty line to stand apart from the help before it. The columns are aligned by
// hand, so a changed option has to keep the spacing of its neighbours.
std::u16string sheet_usage() {
  std::u16string out =
      u"\n"
      u"Etichette su fogli:\n"
      u"  quendle --sheet FOGLIO [--start K] [--x MM] [--height MM] [--check] [--hri]\n"
      u"          [--full-ascii]\n"
      u"          (--batch ELENCO | --series SERIE --count N [--step S] | --copies N TESTO)\n"
      u"          (--export FILE.pdf | --print [--printer NOME] [--offset X,Y])\n"
      u"                                             un codice a barre per etichetta, centrato\n"
      u"  quendle --sheet FOGLIO --test-page (--export FILE.pdf | --print [--printer NOME]\n"
      u"          [--offset X,Y])\n"
      u"                                             la Pagina di prova: contorni, croci e\n"
      u"                                             scale in mm dai bordi della pagina\n"
      u"  quendle --sheets                           i fogli conosciuti\n"
      u"  quendle --series SERIE --count N [--step S] --export SCHEMA\n"
      u"                                             una serie come un ELENCO di --batch\n"
      u"  quendle --sheet FOGLIO --csv TABELLA [--code MODELLO] [--line MODELLO]\u2026\n"
      u"  quendle --csv TABELLA [--code MODELLO] --export SCHEMA\n"
      u"                                             etichette dalle righe di una tabella\n"
      u"\n"
      u"  --sheet F    un foglio di --sheets (L7160, 5160, \u2026) o uno personalizzato,\n"
      u"               in mm: PAGINA:COLONNExRIGHE:LARGHEZZAxALTEZZA+SINISTRA+ALTO[:PASSOxPASSO]\n"
      u"               come ";
  out += example;
  out += u"\n"
         u"  --start K    la prima etichetta libera del foglio, da 1, riga per riga\n"
         u"  --x MM       la barra stretta in mm (predefinita 0,353; almeno ";
  // Only the minimum comes from a constant. The defaults 0,353 and 8,8 are written in the text and
  // have to be changed here by hand if the model's defaults change.
  out += decimal(label_bounds::min_x_mm);
  out += u")\n"
         u"  --height MM  l'altezza delle barre in mm (predefinita 8,8, o quanto ne sta)\n"
         u"  --series S   una serie numerata: ART-{0001} d\u00E0 ART-0001, ART-0002, \u2026;\n"
         u"               le cifre tra graffe danno la larghezza e il primo numero\n"
         u"  --count N    quante etichette della serie; --step S il passo (predefinito 1)\n"
         u"  --copies N   con --sheet: N etichette di TESTO\n"
         u"  --csv T      una tabella CSV (- lo standard input): la prima riga nomina i\n"
         u"               campi; separatore virgola, punto e virgola o tabulazione\n"
         u"  --code M     il testo del codice, campi tra graffe: {Reparto}-{Numero}\n"
         u"               (predefinito il primo campo)\n"
         u"  --line M     fino a tre righe di testo sotto il codice: 'Lotto {Lotto}'; lo\n"
         u"               SCHEMA di --export pu\u00F2 nominare i campi: 'out/{Codice}.svg'\n"
         u"  --offset X,Y lo spostamento in mm che la Pagina di prova mostra su quella\n"
         u"               stampante, compensato nella stampa (mai nei PDF); X;Y prende\n"
         u"               anche la virgola decimale: 0,5;-1\n"
         u"Un'etichetta il cui testo non si pu\u00F2 scrivere, o il cui codice non ci sta,\n"
         u"resta vuota ed \u00E8 segnalata su stderr; le altre restano al loro posto.\n";
  return out;
}

std::u16string printer_looking() { return u"Stampante predefinita: ricerca in corso\u2026"; }

std::u16string printer_line(const std::u16string& name, int dpi_x, int dpi_y) {
  std::u16string out = u"Stampante: ";
  out += name;
  // One unknown resolution is enough to leave both out, since a single figure would be read as
  // holding for both directions.
  if (dpi_x <= 0 || dpi_y <= 0) {
    out += u", risoluzione sconosciuta (stampa in grandezza reale)";
    return out;
  }
  out += u", ";
  out += number(dpi_x);
  // Equal resolutions are said once, "300 dpi"; different ones as "600 × 300 dpi", horizontal
  // first.
  if (dpi_y != dpi_x) {
    out += u" \u00D7 ";
    out += number(dpi_y);
  }
  out += u" dpi";
  return out;
}

std::u16string page_of_pages(std::size_t page, std::size_t pages) {
  std::u16string out = u"Pagina ";
  out += number((long long)page);
  out += u" di ";
  out += number((long long)pages);
  return out;
}

std::u16string on_this_page(std::size_t blanks) {
  std::u16string out = u"In questa pagina ";
  out += number((long long)blanks);
  out += blanks == 1 ? u" etichetta resta vuota:" : u" etichette restano vuote:";
  return out;
}

std::u16string field_name(const char16_t* label) {
  std::u16string out;
  // Drops each ampersand, the menu's shortcut mark, wherever it stands; a doubled one goes
  // entirely. The label must be a string ended by a null character, not a null pointer.
  for (const char16_t* c = label; *c; ++c)
    if (*c != u'&')
      out += *c;
  // The colon goes before the unit is looked for, as the unit is recognised only at the very end:
  // "Barra stretta X (mm):" must first become "Barra stretta X (mm)".
  if (!out.empty() && out.back() == u':')
    out.pop_back();
  // Five is the length of " (mm)" with its space. The size test keeps a label made of nothing else
  // from becoming empty.
  if (out.size() > 5 && out.ends_with(u" (mm)"))
    out.resize(out.size() - 5);
  return out;
}

namespace {

// "«A» torna", "«A» e «B» tornano", "«A», «B» e «C» tornano".
std::u16string back_to_defaults(const std::vector<std::u16string>& fields) {
  std::u16string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The last name is joined with "e" and the ones before it with commas; a single name gets
    // neither.
    if (i > 0)
      out += i + 1 == fields.size() ? u" e " : u", ";
    out += quoted(fields[i]);
  }
  // The verb agrees with the number of fields. An empty list would leave a plural verb without a
  // subject, so callers should have at least one field to name.
  out += fields.size() == 1 ? u" torna al valore predefinito" : u" tornano ai valori predefiniti";
  return out;
}

} // namespace

// The blank line makes the advice a paragraph of its own; this suits a box, not the one-line
// messages of the command line.
std::u16string options_unreadable(const std::vector<std::u16string>& fields) {
  return u"Le opzioni salvate non si possono leggere: " + back_to_defaults(fields) +
         u".\n\nSceglierle di nuovo dal menu Opzioni.";
}

std::u16string labels_unreadable(const std::vector<std::u16string>& fields) {
  return u"Le scelte salvate delle etichette non si possono leggere: " + back_to_defaults(fields) +
         u".";
}

std::u16string calibration_unreadable(const std::u16string& printer) {
  return u"Lo scostamento salvato per la stampante " + quoted(printer) +
         u" non si pu\u00F2 leggere: si stampa senza scostamento finch\u00E9 non se ne scrive "
         u"uno nuovo.";
}

std::u16string bad_calibration(const std::u16string& right, const std::u16string& down) {
  std::u16string out = u"scostamento non valido: ";
  out += quoted(right);
  out += u" e ";
  out += quoted(down);
  // The limits come from the same bound as in bad_offset, but the two values are separate fields
  // here, so no separator is explained and the example can use the decimal comma.
  out += u" (millimetri da -";
  out += number((long long)calibration_bounds::most_mm);
  out += u" a ";
  out += number((long long)calibration_bounds::most_mm);
  out += u", come 0,5 o -1,2); resta quello di prima";
  return out;
}

std::u16string sheet_list() {
  std::u16string out;
  // The sheets come in the order of the built-in table, one line each, ended by a newline. The
  // result ends with a newline too, so the caller need not add one.
  for (const label_template& t : builtin_templates()) {
    out += sheet_line(t);
    out += u'\n';
  }
  out += u"Un foglio personalizzato: --sheet ";
  out += custom_sheet_form();
  out += u'\n';
  return out;
}

} // namespace messages
