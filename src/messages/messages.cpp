/*
 * Builds, in Italian and UTF-16, the texts a user of a Code 39 barcode program is shown: message
 * boxes, command-line errors, and the help. Each function returns a new string and keeps no state,
 * so calls need no order. Box messages are whole sentences, some with blank lines between
 * paragraphs, which one_line folds for stderr. Command-line pieces start in lower case without a
 * final stop, so that in_line, on_command_line, usage_error or not_printed can wrap them. Outcome
 * and problem enums are turned into words by switches, and refused characters go through one
 * shared list builder that keeps unprintable ones readable.
 */
#include "messages/messages.h"

#include "model/bounds.h"
#include "model/millimetres.h"
#include "model/print_answer.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace messages {

namespace {

// Past this many, the list would not fit a message box.
constexpr std::size_t listed = 10;

// Strings are built by appending: GCC 12 at -O3 warns falsely (-Wrestrict)
// inside chains of std::operator+ on them.
void append_ascii(std::u16string& out, const char* s) {
  // Each byte is widened by itself, so this is right for ASCII only: the bytes of a UTF-8 sequence
  // would come out as separate wrong characters.
  for (; *s; ++s)
    out += static_cast<char16_t>(*s);
}

// The parameter is unsigned, so a negative int cast to it would print as a huge number. The
// callers that cast from int count on values of zero or more, or take the sign off first.
void append_number(std::u16string& out, std::size_t n) {
  append_ascii(out, std::to_string(n).c_str());
}

// Decodes one character held in one or two UTF-16 units. Two units are taken as a high and a low
// surrogate without a check, so the string must not hold two separate characters.
char32_t code_point_of(const std::u16string& s) {
  // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  if (s.size() == 2)
    return 0x10000 + ((char32_t(s[0]) - 0xD800) << 10) + (char32_t(s[1]) - 0xDC00);
  // A lone surrogate comes back as its own value, which is how append_character can recognise it.
  // An empty string gives 0.
  return s.empty() ? 0 : s[0];
}

// Writes "U+" and upper-case hexadecimal digits: at least four, and five or six only when the
// value needs them.
void append_code_point(std::u16string& out, char32_t c) {
  out += u"U+";
  // The shift starts at the highest digit to write and goes down four bits at a time. For U+00E8
  // it runs 12, 8, 4, 0 and gives 0, 0, E, 8; for 0x1F600 it starts at 16 and gives five digits.
  // The shift must be signed, since the loop ends when it falls below zero.
  for (int shift = c > 0xFFFF ? (c > 0xFFFFF ? 20 : 16) : 12; shift >= 0; shift -= 4)
    out += u"0123456789ABCDEF"[(c >> shift) & 0xF];
}

bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
// Covers tab and line breaks as well as DEL and the C1 range, so a refused newline is shown as
// U+000A and does not break the message in two.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Combining marks join whatever stands before them, the quotes included.
bool is_combining(char32_t c) {
  // All these ranges lie below 0x10000, so a match is always a single UTF-16 unit, as
  // append_character's size test expects.
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// Spaces other than the plain one, and the format characters that take no
// room (zero-width, joiners, the byte-order mark, soft hyphens, tags):
// between quotes they would look like nothing, or like a space.
bool is_invisible(char32_t c) {
  // The plain space, 0x20, is left out on purpose of the ranges: between quotes it is shown as
  // itself. The last two ranges lie above 0xFFFF, so this test has to see a decoded code point and
  // not a single unit.
  return c == 0x00A0 || c == 0x00AD || c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 ||
         c == 0x1680 || c == 0x17B4 || c == 0x17B5 || c == 0x180E || (c >= 0x2000 && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
         c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
         (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0x1D173 && c <= 0x1D17A) ||
         (c >= 0xE0000 && c <= 0xE0FFF);
}

// A character in the message: in quotes where it can be seen, by its code
// point where it cannot.
void append_character(std::u16string& out, const std::u16string& s) {
  const char32_t c = code_point_of(s);
  // The first three tests matter only for one unit: a surrogate standing alone has no character to
  // show, while a proper pair decodes to a value above 0xFFFF. is_invisible is asked whatever the
  // size, because some of its characters take two units. An empty string passes all the tests and
  // is written as empty quotes.
  if ((s.size() == 1 && (is_surrogate(c) || is_control(c) || is_combining(c))) || is_invisible(c)) {
    append_code_point(out, c);
    return;
  }
  out += u'\u00AB';
  out += s;
  out += u'\u00BB';
}

// Upper-casing is what stopped a letter that Code 39 would carry in its
// plain capital form, as "i" does under a Turkish locale.
bool stopped_by_upper_casing(const code39::refused_character& r) {
  // Looks at the character as typed, not at its upper-cased form. Only one plain letter a to z
  // matches; an accented letter is refused for what it is, and the upper-case form would explain
  // nothing.
  return r.typed.size() == 1 && r.typed[0] >= u'a' && r.typed[0] <= u'z';
}

// The refused characters and their typed positions, at most `listed` of them.
std::u16string refused_list(const code39::draw_outcome& outcome) {
  // The result has no final stop and no line break of its own, because both a box (refused) and a
  // one-line piece (refused_in_line) embed it.
  const auto& characters = outcome.refused;
  std::u16string list;
  std::size_t i = 0;
  // i lives outside the loop because its final value tells how many were listed, which the "e
  // altri" count below needs.
  for (; i < characters.size() && i < listed; ++i) {
    const code39::refused_character& r = characters[i];
    // append_character adds at least the quotes, so an empty list means the first character and
    // nothing else.
    if (!list.empty())
      list += u", ";
    append_character(list, r.typed);
    // Full ASCII mode does not upper-case the text, so there the upper-case form has no part in
    // the refusal. In plain mode the typed letter alone would puzzle the reader, since i is
    // accepted as I; the form that was really refused is added after it.
    if (!outcome.full_ascii && stopped_by_upper_casing(r)) {
      list += u" (in maiuscolo ";
      append_character(list, r.upper);
      list += u')';
    }
    list += u" alla posizione ";
    append_number(list, r.position);
  }
  // With 13 refused characters, ten are listed and this adds " e altri 3". With exactly ten, i
  // equals the size and nothing is added.
  if (i < characters.size()) {
    list += u" e altri ";
    append_number(list, characters.size() - i);
  }
  return list;
}

// Non-breaking hyphens keep the ranges whole when a box wraps the line.
constexpr char16_t accepted[] = u"Code 39 accetta solo le cifre (0\u20119), le lettere maiuscole "
                                u"(A\u2011Z), lo spazio e i segni - . $ / + %";
constexpr char16_t accepted_full_ascii[] =
    u"Code 39 esteso (ASCII completo) accetta solo i caratteri ASCII: lettere senza accenti, "
    u"cifre, spazio, segni di punteggiatura e caratteri di controllo";

// The rule quoted must match the mode the text was drawn in: lower-case letters are refused in one
// and accepted in the other.
const char16_t* accepted_by(const code39::draw_outcome& outcome) {
  return outcome.full_ascii ? accepted_full_ascii : accepted;
}

} // namespace

std::u16string refused(const code39::draw_outcome& outcome) {
  // Three paragraphs: what happened, which characters, and what is accepted. The accepted_by texts
  // carry no final stop, so the box ends without one.
  const std::u16string list = refused_list(outcome);
  std::u16string out = u"Il testo non pu\u00F2 essere scritto in Code 39, il codice a barre non "
                       u"\u00E8 stato creato.\n\nCaratteri non ammessi: ";
  out += list;
  out += u".\n\n";
  out += accepted_by(outcome);
  return out;
}

std::u16string no_printer() {
  return u"Nessuna stampante predefinita: non \u00E8 stato stampato nulla.\n\nImpostare una "
         u"stampante predefinita nel sistema e riprovare.";
}

std::u16string options_not_kept() {
  return u"Non \u00E8 stato possibile salvare le opzioni: valgono fino alla chiusura del "
         u"programma.";
}

// The reason goes in the middle of a sentence and the stop is added here, so it should start in
// lower case and end without punctuation.
std::u16string not_printed(const std::u16string& why) {
  std::u16string out = u"Il codice a barre non \u00E8 stato stampato: ";
  out += why;
  out += u'.';
  return out;
}

std::u16string print_failed() {
  return u"La stampa non \u00E8 riuscita: la stampante non ha accettato il lavoro.";
}

std::u16string not_printed(const print_outcome& o) {
  using status = print_outcome::status;
  // There is no default case: failed, and any value without a case of its own, leaves the switch
  // and gets the general print_failed text. A new status therefore still yields a message, but a
  // vague one until it is given a case.
  switch (o.what) {
  case status::printed:
    // The empty string is the sign of success, so no other case may return an empty text.
    return {};
  case status::no_default_printer:
    return no_printer();
  case status::no_such_printer:
    // named_by ends up as the variable argument: when it is not empty, the message blames that
    // environment variable and not the user's choice.
    return no_such_printer(o.printer, o.named_by);
  case status::no_sheet:
    return wider_than_paper(o.printer, o.page_mm);
  case status::service_unreachable:
    return print_service_unreachable();
  case status::service_silent:
    // The wait is quoted from the print_answer_seconds constant, so the text follows it when it
    // changes.
    return print_service_silent(print_answer_seconds);
  case status::not_accepting:
    return queue_not_accepting(o.printer);
  case status::refused:
    return printer_refused(o.printer, o.refusal, o.reason);
  case status::wider_than_label:
    // Both widths are plain ints in the same unit, so swapping them would compile and tell the
    // user the opposite.
    return wider_than_label(o.printer, o.needed, o.label);
  case status::media_unknown:
    return roll_media_unknown(o.printer);
  case status::not_loaded:
    return print_not_loaded(o.reason);
  case status::failed:
    break;
  }
  return print_failed();
}

std::u16string printed_note(const print_outcome& o) {
  // Both conditions are needed: the A4 note makes sense only for a page that came out. For a
  // printed outcome not_printed is empty, so at most one of the two functions has something to say
  // about any outcome.
  if (o.what != print_outcome::status::printed || !o.on_a4_unasked)
    return {};
  std::u16string out = u"La stampante \u00AB";
  out += o.printer;
  out += u"\u00BB non dice quale carta contiene: il codice a barre \u00E8 stato stampato su "
         u"un foglio A4.\n\nSe la carta \u00E8 un'altra, indicarla nelle impostazioni della "
         u"stampante e ristampare.";
  return out;
}

// The same facts as refused, laid out without line breaks so that the result can follow a line
// number or the program's name.
std::u16string refused_in_line(const code39::draw_outcome& outcome) {
  std::u16string out = u"caratteri non ammessi in Code 39: ";
  out += refused_list(outcome);
  out += u" (";
  out += accepted_by(outcome);
  out += u')';
  return out;
}

std::u16string too_long(std::size_t characters, std::size_t most) {
  std::u16string out = u"testo troppo lungo: ";
  append_number(out, characters);
  out += u" caratteri, un codice a barre ne porta al massimo ";
  append_number(out, most);
  return out;
}

// The symbol's count comes first among the parameters but second in the text. Forty typed
// characters of which ten need a pair give typed 40 and in_symbol 50; the bound applies to the 50.
std::u16string too_long_with_pairs(std::size_t in_symbol, std::size_t typed, std::size_t most) {
  std::u16string out = u"testo troppo lungo: ";
  append_number(out, typed);
  out += u" caratteri scritti, ";
  append_number(out, in_symbol);
  out += u" nel codice a barre (in ASCII completo ogni carattere che Code 39 non ha ne occupa "
         u"due), un codice a barre ne porta al massimo ";
  append_number(out, most);
  return out;
}

std::u16string bad_ratio(const std::u16string& value) {
  std::u16string out = u"valore non valido per --ratio: \u00AB";
  out += value;
  out += u"\u00BB (2, 2.5 o 3)";
  return out;
}

// The limits and the step are written out in the text, as are the values in bad_ratio, so they
// have to be changed by hand together with the parsing.
std::u16string bad_reduction(const std::u16string& value) {
  std::u16string out = u"valore non valido per --reduce: \u00AB";
  out += value;
  out += u"\u00BB (millimetri da 0 a 0.10, a passi di 0.01)";
  return out;
}

std::u16string not_utf8() { return u"non \u00E8 testo UTF-8"; }

std::u16string holds_nul() {
  return u"contiene un carattere NUL (U+0000), che una riga di testo non ha";
}

std::u16string code_point(char32_t c) {
  std::u16string out;
  append_code_point(out, c);
  return out;
}

std::u16string in_line(std::size_t number, const std::u16string& what) {
  std::u16string out = u"riga ";
  append_number(out, number);
  out += u": ";
  out += what;
  return out;
}

std::u16string on_command_line(const std::u16string& what) {
  std::u16string out = u"quendle: ";
  out += what;
  return out;
}

// Turns each run of line breaks into one space, so "a.\n\nb" becomes "a. b". Spaces already in the
// message are kept as they are.
std::u16string one_line(const std::u16string& message) {
  std::u16string out;
  for (std::size_t i = 0; i < message.size(); ++i) {
    // A line break at the start, or after a space, adds nothing: that is what folds a blank line
    // into a single space. A break at the very end still leaves one space there.
    if (message[i] != u'\n') {
      out += message[i];
    } else if (!out.empty() && out.back() != u' ') {
      out += u' ';
    }
  }
  return out;
}

std::u16string print_service_unreachable() {
  return u"Il servizio di stampa non \u00E8 raggiungibile: non \u00E8 stato stampato nulla.\n\n"
         u"Controllare che il servizio di stampa del sistema sia avviato e riprovare.";
}

// Unlike most of the print failures, this one cannot say that nothing was printed: without an
// answer the job may have gone through. The number of seconds must not be negative.
std::u16string print_service_silent(int seconds) {
  std::u16string out = u"Il servizio di stampa non ha risposto entro ";
  append_number(out, std::size_t(seconds));
  out += u" secondi: il lavoro potrebbe non essere stato stampato.\n\nControllare il servizio di "
         u"stampa e riprovare.";
  return out;
}

std::u16string queue_not_accepting(const std::u16string& printer) {
  std::u16string out = u"La stampante \u00AB";
  out += printer;
  out += u"\u00BB non accetta lavori: non \u00E8 stato stampato nulla.\n\nRiattivarla nelle "
         u"impostazioni di stampa del sistema e riprovare.";
  return out;
}

std::u16string no_such_printer(const std::u16string& name, const std::u16string& variable) {
  std::u16string out = u"Non c'\u00E8 nessuna stampante di nome \u00AB";
  out += name;
  out += u"\u00BB: non \u00E8 stato stampato nulla.\n\n";
  // The advice depends on who chose the name. A name from an environment variable is corrected
  // there, and choosing another printer would not be the remedy the user needs to hear.
  if (variable.empty()) {
    out += u"Scegliere una stampante che esiste e riprovare.";
  } else {
    out += u"\u00C8 quella che la variabile d'ambiente ";
    out += variable;
    out += u" chiede al posto della stampante predefinita: correggerla o toglierla e riprovare.";
  }
  return out;
}

std::u16string roll_media_unknown(const std::u16string& printer) {
  std::u16string out = u"La stampante ";
  out += u'\u00AB';
  out += printer;
  out += u'\u00BB';
  out += u" non dice la misura delle sue etichette: non \u00E8 stato stampato nulla.\n\n"
         u"Indicarla con rotolo:LARGHEZZAxALTEZZA in mm.";
  return out;
}

std::u16string wider_than_label(const std::u16string& printer, int symbol, int label) {
  // Writes a length in twips as millimetres with one decimal and a comma. One inch, 1440 twips or
  // 25.4 mm, becomes 254 tenths and then "25,4 mm".
  const auto mm = [](int twips) {
    // Rounding comes before the split into whole and decimal part, so that a carry reaches the
    // whole part: 9.96 mm is 100 tenths and reads "10,0". The width must not be negative, or the
    // casts below would wrap.
    const long long tenths = std::llround(millimetres::of_twips(twips) * 10);
    std::u16string out;
    append_number(out, std::size_t(tenths / 10));
    out += u',';
    append_number(out, std::size_t(tenths % 10));
    return out + u" mm";
  };
  std::u16string out = u"Il codice a barre, largo ";
  out += mm(symbol);
  out += u" con i margini, non entra nell'etichetta della stampante \u00AB";
  out += printer;
  out += u"\u00BB, larga ";
  out += mm(label);
  out += u": non \u00E8 stato stampato nulla.\n\nUn testo pi\u00F9 corto, o un'etichetta pi\u00F9 "
         u"larga.";
  return out;
}

std::u16string wider_than_paper(const std::u16string& printer, int millimetres) {
  std::u16string out = u"Il codice a barre, largo ";
  append_number(out, std::size_t(millimetres));
  out += u" mm con i margini, non entra in nessun foglio della stampante \u00AB";
  out += printer;
  out += u"\u00BB: non \u00E8 stato stampato nulla.\n\nScegliere una stampante con fogli pi\u00F9 "
         u"larghi, un testo pi\u00F9 corto, o esportarlo in un file.";
  return out;
}

std::u16string printer_refused(const std::u16string& printer, print_refusal reason,
                               const std::u16string& detail) {
  std::u16string out = u"La stampante \u00AB";
  out += printer;
  out += u"\u00BB ha rifiutato il lavoro: non \u00E8 stato stampato nulla.";
  // Stays null when the refusal has no known reason; the two blocks after the switch use that to
  // decide what to write and how to space it.
  const char16_t* why = nullptr;
  switch (reason) {
  case print_refusal::not_found:
    why = u"la stampante non esiste pi\u00F9 nel servizio di stampa";
    break;
  case print_refusal::user_not_allowed:
    why = u"la stampante non accetta lavori da questo utente";
    break;
  case print_refusal::needs_login:
    why = u"la stampante chiede un nome utente e una password";
    break;
  case print_refusal::format_unsupported:
    why = u"la stampante non sa stampare un documento PDF";
    break;
  case print_refusal::unknown:
    break;
  }
  if (why) {
    out += u"\n\nMotivo: ";
    out += why;
    out += u'.';
  }
  if (!detail.empty()) {
    // The service's own words sit directly under the reason when there is one. Without it they
    // need a blank line to stand apart from the first sentence. With neither, the message is the
    // first sentence alone.
    out += why ? u"\n" : u"\n\n";
    out += u"(Dal servizio di stampa: ";
    out += detail;
    out += u')';
  }
  return out;
}

namespace {

// Said alike of a file read and one written.
constexpr const char16_t* reserved_words =
    u": nome riservato da Windows a un dispositivo (CON, PRN, AUX, NUL, COM1\u2026, "
    u"LPT1\u2026, CONIN$)";
// Like reserved_words, this begins with the colon because it is appended straight after the
// closing quote of a file name, in not_written and in list_unreadable.
constexpr const char16_t* name_too_long_words =
    u": nome troppo lungo (al massimo 255 caratteri tra due barre)";

} // namespace

// The form is fixed: opening words, the path in quotes, then the reason. shared_by_every_file
// recognises these messages by their text, so the path must stay the only part that varies between
// two files with the same problem.
std::u16string not_written(const std::u16string& path, write_problem problem) {
  std::u16string out = u"impossibile scrivere \u00AB";
  out += path;
  out += u"\u00BB";
  switch (problem) {
  case write_problem::no_folder:
    out += u": la cartella non esiste";
    break;
  case write_problem::no_permission:
    out += u": permesso negato";
    break;
  case write_problem::disk_full:
    out += u": spazio esaurito sul disco";
    break;
  case write_problem::not_a_file:
    out += u": non \u00E8 un file normale";
    break;
  case write_problem::bad_name:
    out += u": nome di file non valido (non pu\u00F2 contenere \\ / : * ? \" < > |)";
    break;
  case write_problem::reserved_name:
    out += reserved_words;
    break;
  case write_problem::read_only:
    out += u": il file \u00E8 di sola lettura";
    break;
  case write_problem::name_too_long:
    out += name_too_long_words;
    break;
  // With no known reason the sentence simply ends after the file name, which still reads as
  // complete.
  case write_problem::none:
  case write_problem::other:
    break;
  }
  return out;
}

std::u16string out_of_memory_line() {
  return u"memoria insufficiente per disegnarne il codice a barre";
}

// what is a noun phrase with its article, as file_named makes: "memoria insufficiente per il file
// «a.png»: nulla è stato scritto".
std::u16string out_of_memory(const std::u16string& what) {
  std::u16string out = u"memoria insufficiente per ";
  out += what;
  out += u": nulla \u00E8 stato scritto";
  return out;
}

std::u16string file_named(const std::u16string& path) {
  std::u16string out = u"il file \u00AB";
  out += path;
  out += u"\u00BB";
  return out;
}

std::u16string rest_not_written(std::size_t lines) {
  std::u16string out = u"interrotto: ";
  // Italian needs the singular for one line, in the noun, the verb and the participle, so the
  // whole phrase changes and not just the number.
  if (lines == 1) {
    out += u"l'ultima riga non \u00E8 stata scritta";
  } else {
    out += u"le altre ";
    append_number(out, lines);
    out += u" righe non sono state scritte";
  }
  out += u", per lo stesso motivo";
  return out;
}

// Works back from a finished message to its cause. The message must be exactly what not_written
// returned: with a prefix from in_line or on_command_line it would no longer start with the
// expected words.
bool shared_by_every_file(const std::u16string& message, bool one_folder) {
  // These are samples made by not_written itself, so a change in its wording is followed here. The
  // path is empty so that the first closing quote found below is surely the one that ends the
  // name.
  const std::u16string full = not_written(u"", write_problem::disk_full);
  const std::u16string gone = not_written(u"", write_problem::no_folder);
  const auto reason = [&message](const std::u16string& of) {
    // What not_written puts after the name.
    const std::u16string tail = of.substr(of.find(u"\u00BB"));
    // The sample is cut at the closing quote. For a full disk the head is "impossibile scrivere «"
    // and the tail "»: spazio esaurito sul disco"; whatever lies between them in the message is
    // the path. Keeping the quote in the tail ties the reason to the end of the name, so the same
    // words inside a path do not match.
    return message.starts_with(of.substr(0, of.find(u"\u00BB"))) && message.ends_with(tail);
  };
  // A missing folder stops the whole batch only when all the files go into that one folder. With
  // {n} in the folder's name the next line may have a folder that exists.
  return reason(full) || (one_folder && reason(gone));
}

std::u16string interrupted(std::size_t last_written) {
  // Lines are numbered from 1, which leaves 0 free to mean that no file was written.
  if (last_written == 0)
    return u"interrotto: nessun file scritto";
  std::u16string out = u"interrotto: l'ultima riga scritta \u00E8 la ";
  append_number(out, last_written);
  return out;
}

// Ends by stating that no file was written or changed, so it fits only failures that left the
// target as it was. The reason is a piece without a final stop.
std::u16string not_exported(const std::u16string& why) {
  std::u16string out = u"Il codice a barre non \u00E8 stato esportato: ";
  out += why;
  out += u".\n\nNessun file \u00E8 stato scritto o modificato.";
  return out;
}

std::u16string not_copied(const std::u16string& why) {
  std::u16string out = u"Il codice a barre non \u00E8 stato copiato: ";
  out += why;
  out += u'.';
  return out;
}

std::u16string clipboard_busy() {
  return u"gli appunti sono occupati da un altro programma; riprovare";
}

std::u16string clipboard_failed() {
  return u"non \u00E8 stato possibile preparare le immagini per gli appunti";
}

std::u16string unknown_format(const std::u16string& path, const std::u16string& formats) {
  std::u16string out = u"formato sconosciuto per \u00AB";
  out += path;
  out += u"\u00BB: il nome deve finire in ";
  out += formats;
  return out;
}

std::u16string bad_zpl_dpi(const std::u16string& value) {
  std::u16string out = u"valore non valido per --dpi: \u00AB";
  out += value;
  out += u"\u00BB (uno ZPL va a 203, 300 o 600 punti per pollice, quelli della stampante)";
  return out;
}

std::u16string zpl_without_reduction() {
  return u"--reduce non vale per uno ZPL: le barre le disegna la stampante; per il calore "
         u"che le allarga si regola la sua intensit\u00E0 di stampa";
}

// Both limits are included in the range and must be zero or more, since they are cast to an
// unsigned type to be written. The option is given with its dashes, as the user types it.
std::u16string bad_number(const std::u16string& option, const std::u16string& value, int least,
                          int most) {
  std::u16string out = u"valore non valido per ";
  out += option;
  out += u": \u00AB";
  out += value;
  out += u"\u00BB (un numero intero da ";
  append_number(out, std::size_t(least));
  out += u" a ";
  append_number(out, std::size_t(most));
  out += u')';
  return out;
}

std::u16string pattern_without_number(const std::u16string& pattern) {
  std::u16string out = u"lo schema \u00AB";
  out += pattern;
  out += u"\u00BB non contiene {n}: ogni riga scriverebbe lo stesso file (solo un .pdf senza {n} "
         u"raccoglie tutte le righe, una pagina per riga)";
  return out;
}

std::u16string list_unreadable(const std::u16string& path, read_problem problem) {
  std::u16string out = u"impossibile leggere l'elenco \u00AB";
  out += path;
  out += u"\u00BB";
  switch (problem) {
  case read_problem::missing:
    out += u": il file non esiste";
    break;
  case read_problem::folder:
    out += u": \u00E8 una cartella";
    break;
  case read_problem::no_permission:
    out += u": permesso negato";
    break;
  case read_problem::reserved_name:
    out += reserved_words;
    break;
  case read_problem::name_too_long:
    out += name_too_long_words;
    break;
  // As in not_written, an unknown cause adds nothing after the quoted path. other is also the
  // default argument, for callers that have no reason to give.
  case read_problem::none:
  case read_problem::other:
    break;
  }
  return out;
}

// Puts the same prefix as on_command_line but adds a second line pointing to the help, so what it
// is given must not have been prefixed already.
std::u16string usage_error(const std::u16string& what) {
  std::u16string out = u"quendle: ";
  out += what;
  out += u"\nUso: quendle --help";
  return out;
}

std::u16string unknown_option(const std::u16string& name) {
  std::u16string out = u"opzione sconosciuta: ";
  out += name;
  // "-12" is more likely a text than an option.
  const std::size_t first = name.find_first_not_of(u'-');
  // Looks at the first character after the leading dashes. For "-12" it is 1, not a letter, so the
  // hint about -- is added; for "--foo" it is f and the name alone is reported. A name made only
  // of dashes gives npos, which has to be tested before indexing. Only ASCII letters count, so
  // "-è" gets the hint too.
  if (first != std::u16string::npos && !((name[first] >= u'a' && name[first] <= u'z') ||
                                         (name[first] >= u'A' && name[first] <= u'Z')))
    out += u" (un testo che inizia con - va dopo --)";
  return out;
}

std::u16string option_repeated(const std::u16string& name) {
  std::u16string out = name;
  out += u" \u00E8 indicata pi\u00F9 di una volta";
  return out;
}

std::u16string missing_action() {
  return u"indicare che cosa fare del testo: --export FILE o --print";
}

std::u16string empty_text() { return u"testo vuoto: nessun codice a barre"; }

std::u16string empty_list(const std::u16string& path) {
  std::u16string out = u"l'elenco \u00AB";
  out += path;
  out += u"\u00BB \u00E8 vuoto: nessun codice a barre";
  return out;
}

std::u16string table_unreadable(const std::u16string& path) {
  std::u16string out = u"impossibile leggere la tabella \u00AB";
  out += path;
  out += u"\u00BB";
  return out;
}

std::u16string empty_table(const std::u16string& path) {
  std::u16string out = u"la tabella \u00AB";
  out += path;
  out += u"\u00BB \u00E8 vuota: nessun codice a barre";
  return out;
}

std::u16string table_not_text(const std::u16string& path) {
  std::u16string out = u"la tabella \u00AB";
  out += path;
  out += u"\u00BB non \u00E8 in UTF-8 n\u00E9 UTF-16: salvarla come CSV UTF-8";
  return out;
}

std::u16string list_not_text(const std::u16string& path, bool utf32) {
  std::u16string out = u"l'elenco \u00AB";
  out += path;
  // Both endings carry the closing quote of the path, so either choice completes the quotation
  // opened above.
  out += utf32 ? u"\u00BB \u00E8 in UTF-32: salvarlo come testo UTF-8"
               : u"\u00BB non \u00E8 in UTF-8 n\u00E9 UTF-16: salvarlo come testo UTF-8";
  return out;
}

std::u16string argument_not_utf8(const std::u16string& shown) {
  std::u16string out = u"il testo \u00AB";
  out += shown;
  out += u"\u00BB non \u00E8 UTF-8";
  return out;
}

std::u16string no_display() {
  return u"nessun display su cui mostrare la finestra (DISPLAY e WAYLAND_DISPLAY non sono "
         u"impostati)";
}

// Gives the printed width, the true width, the difference in per cent and the resolutions that
// would avoid it. true_mm is a divisor and must not be zero.
std::u16string png_size_note(int dpi, double file_mm, double true_mm) {
  // Millimetres with a decimal comma, as Italian writes them.
  const auto mm = [](double v) {
    // Rounds to whole tenths first, then writes the sign apart from the digits. For -0.5 the
    // tenths are -5: their whole part is 0, which could not carry the minus, so the text is built
    // as "-", "0", ",", "5".
    const long long tenths = std::llround(v * 10);
    std::u16string out = tenths < 0 ? u"-" : u"";
    append_number(out, std::size_t(std::llabs(tenths) / 10));
    out += u',';
    append_number(out, std::size_t(std::llabs(tenths) % 10));
    return out;
  };
  std::u16string out = u"a ";
  append_number(out, std::size_t(dpi));
  out += u" punti per pollice il PNG si stampa largo ";
  out += mm(file_mm);
  out += u" mm invece di ";
  out += mm(true_mm);
  out += u" mm (";
  // For 52.8 mm in place of 50 the ratio is 1.056, which rounds to 6 and is written "+6 %". A
  // difference that rounds to zero gets no sign. The sign is written separately since
  // append_number takes only unsigned values.
  const long percent = std::lround((file_mm / true_mm - 1) * 100);
  if (percent > 0)
    out += u'+';
  if (percent < 0)
    out += u'-';
  append_number(out, std::size_t(std::labs(percent)));
  // A narrow bar is 1/72 in: on a multiple of 72 dpi it is whole pixels,
  // and the PNG true size. The two nearest are the advice that helps.
  const int below = dpi / 72 * 72, above = below + 72;
  // The integer division drops the remainder: 300 / 72 * 72 is 288, and the next multiple is 360.
  // At 300 dpi a narrow bar would be about 4.17 pixels wide, at 288 it is exactly 4.
  out += u" %): le barre sono pixel interi; a ";
  // Only resolutions within the program's bounds are suggested. The " o " is written just when
  // both neighbours qualify, so its condition must stay the same as the one that writes the upper
  // value.
  if (below >= bounds::min_dpi) {
    append_number(out, std::size_t(below));
    out += above <= bounds::max_dpi ? u" o " : u"";
  }
  if (above <= bounds::max_dpi)
    append_number(out, std::size_t(above));
  out += u" punti per pollice (multipli di 72) \u00E8 della misura vera";
  return out;
}

std::u16string png_scale_note(int dpi, int percent) {
  // Both ends count as close enough: 98 and 102 give an empty string, 97 and 103 give the note.
  // The caller has to treat the empty string as nothing to show.
  if (percent >= 98 && percent <= 102)
    return {};
  std::u16string out = u"A ";
  append_number(out, std::size_t(dpi));
  out += u" punti per pollice il PNG si stampa al ";
  append_number(out, std::size_t(percent));
  out += u" % della misura vera: le barre sono pixel interi.";
  return out;
}

std::u16string output_failed() { return u"impossibile scrivere sullo standard output"; }

std::u16string window_not_started(const std::u16string& program, const std::u16string& reason) {
  return u"impossibile avviare " + program + u" (" + reason + u")";
}

std::u16string print_not_loaded(const std::u16string& reason) {
  return u"Non \u00E8 stato stampato nulla: impossibile caricare la stampa (" + reason + u").";
}

std::u16string missing_value(const std::u16string& option) {
  std::u16string out = u"manca il valore di ";
  out += option;
  return out;
}

std::u16string missing_text() { return u"manca il testo del codice a barre"; }

std::u16string too_many_texts() {
  return u"un solo testo alla volta (racchiudere tra virgolette un testo con spazi)";
}

// needed is put straight after "richiede", so it can be another option's name or a phrase, without
// a final stop.
std::u16string option_needs(const std::u16string& option, const std::u16string& needed) {
  std::u16string out = option;
  out += u" richiede ";
  out += needed;
  return out;
}

std::u16string options_conflict() {
  return u"--export, --batch e --print non si combinano cos\u00EC: vedere quendle --help";
}

std::u16string printer_unknown(const std::u16string& name) {
  std::u16string out = u"nessuna stampante di nome \u00AB";
  out += name;
  out += u"\u00BB: non \u00E8 stato stampato nulla";
  return out;
}

// The text is laid out in columns by hand, with spaces, for a fixed-width terminal. It is cut
// wherever a value is inserted, and each piece must end and begin so that the line reads on across
// the cut.
std::u16string usage(const std::u16string& formats) {
  std::u16string out =
      u"Uso:\n"
      u"  quendle                                    la finestra\n"
      u"  quendle --export FILE [--dpi N] TESTO      il codice a barre di TESTO in FILE;\n"
      u"                                             il formato dall'estensione: ";
  // The extensions finish the line begun above, so the list must fit on one line.
  out += formats;
  out += u"\n"
         u"  quendle --batch ELENCO --export SCHEMA [--dpi N] [--jobs N]\n"
         u"                                             un codice a barre per riga di ELENCO\n"
         u"                                             (UTF-8, anche CRLF, o UTF-16 col suo\n"
         u"                                             segno d'ordine; --batch - lo legge\n"
         u"                                             dallo standard input); {n} in SCHEMA\n"
         u"                                             \u00E8 il numero della riga da 1\n"
         u"                                             (out/{n}.svg);\n"
         u"                                             uno SCHEMA .pdf senza {n} scrive un solo\n"
         u"                                             PDF, una pagina per riga\n"
         u"  quendle --print [--printer NOME] [--copies N] TESTO\n"
         u"                                             stampa come File > Stampa, sulla\n"
         u"                                             stampante predefinita o su NOME\n"
         u"  quendle --help | -h | /? | --version\n"
         u"\n"
         u"  Ogni opzione si scrive anche con un solo trattino (-export) e non pi\u00F9 di\n"
         u"  una volta.\n"
         u"  --dpi N      risoluzione di un PNG, da ";
  // The resolution limits, the default and the longest text come from bounds, so the help follows
  // them. Other figures, such as the ZPL resolutions, the 1 to 256 jobs and the reduction's steps,
  // are plain text here and must be kept in step by hand with the code that checks them.
  append_number(out, bounds::min_dpi);
  out += u" a ";
  append_number(out, bounds::max_dpi);
  out += u" punti per pollice (predefinita ";
  append_number(out, bounds::default_dpi);
  out += u");\n"
         u"               di uno ZPL 203, 300 o 600, quelli della stampante (predefinita 203)\n"
         u"  --copies N   copie da stampare (predefinita 1)\n"
         u"  --jobs N     righe di --batch o --series disegnate insieme, da 1 a 256\n"
         u"               (predefinito: quanti sono i processori); i file sono gli stessi\n"
         u"  --check      aggiunge la cifra di controllo modulo 43 dopo il testo\n"
         u"  --hri        scrive il testo sotto le barre\n"
         u"  --full-ascii Code 39 esteso: tutto l'ASCII, minuscole comprese, in coppie\n"
         u"               di caratteri; il testo non \u00E8 reso maiuscolo\n"
         u"  --ratio R    rapporto largo/stretto: 2, 2.5 (o 2,5) o 3 (predefinito 2)\n"
         u"  --reduce MM  riduzione delle barre per l'inchiostro che si allarga, da 0 a\n"
         u"               0.10 mm a passi di 0.01 (anche con la virgola: 0,05)\n"
         u"               (con --export, --batch e --print, come il menu Opzioni)\n"
         u"\n"
         u"Il testo \u00E8 reso maiuscolo come nella finestra; al massimo ";
  append_number(out, bounds::max_characters);
  out += u" caratteri (con --full-ascii una coppia conta due).\n"
         u"Un testo che inizia con - va dopo --: quendle --export a.svg -- -12\n"
         u"Un testo rifiutato \u00E8 segnalato su stderr (\u00ABriga N: \u2026\u00BB in un "
         u"elenco) e saltato;\n"
         u"il resto \u00E8 scritto comunque.\n"
         u"Stato d'uscita: 0 tutto scritto o stampato, 1 testi rifiutati o file non scritti,\n"
         u"2 errore d'uso.\n";
  return out;
}

} // namespace messages
