#include "messages.h"

#include <cstdio>

namespace messages {

namespace {

// Past this many, the list would not fit a message box.
constexpr std::size_t listed = 10;

// Strings are built by appending: GCC 12 at -O3 warns falsely (-Wrestrict)
// inside chains of std::operator+ on them.
void append_ascii(std::u16string& out, const char* s) {
  for (; *s; ++s)
    out += static_cast<char16_t>(*s);
}

void append_number(std::u16string& out, std::size_t n) {
  append_ascii(out, std::to_string(n).c_str());
}

char32_t code_point_of(const std::u16string& s) {
  if (s.size() == 2)
    return 0x10000 + ((char32_t(s[0]) - 0xD800) << 10) + (char32_t(s[1]) - 0xDC00);
  return s.empty() ? 0 : s[0];
}

void append_code_point(std::u16string& out, char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  append_ascii(out, buf);
}

bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Combining marks join whatever stands before them, the quotes included.
bool is_combining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// A character in the message: in quotes where it can be seen, by its code
// point where it cannot.
void append_character(std::u16string& out, const std::u16string& s) {
  const char32_t c = code_point_of(s);
  if (s.size() == 1 && (is_surrogate(c) || is_control(c) || is_combining(c))) {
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
  return r.typed.size() == 1 && r.typed[0] >= u'a' && r.typed[0] <= u'z';
}

} // namespace

std::u16string refused(const code39::draw_outcome& outcome) {
  const auto& characters = outcome.refused;
  std::u16string list;
  std::size_t i = 0;
  for (; i < characters.size() && i < listed; ++i) {
    const code39::refused_character& r = characters[i];
    if (!list.empty())
      list += u", ";
    append_character(list, r.typed);
    if (stopped_by_upper_casing(r)) {
      list += u" (in maiuscolo ";
      append_character(list, r.upper);
      list += u')';
    }
    list += u" alla posizione ";
    append_number(list, r.position);
  }
  if (i < characters.size()) {
    list += u" e altri ";
    append_number(list, characters.size() - i);
  }

  // Non-breaking hyphens keep the ranges whole when the box wraps the line.
  std::u16string out = u"Il testo non pu\u00F2 essere scritto in Code 39, il codice a barre non "
                       u"\u00E8 stato creato.\n\nCaratteri non ammessi: ";
  out += list;
  out += u".\n\nCode 39 accetta solo le cifre (0\u20119), le lettere maiuscole (A\u2011Z), lo "
         u"spazio e i segni - . $ / + %";
  return out;
}

std::u16string no_printer() {
  return u"Nessuna stampante predefinita: non \u00E8 stato stampato nulla.\n\nImpostare una "
         u"stampante predefinita nel sistema e riprovare.";
}

std::u16string print_failed() {
  return u"La stampa non \u00E8 riuscita: la stampante non ha accettato il lavoro.";
}

std::u16string print_service_unreachable() {
  return u"Il servizio di stampa non \u00E8 raggiungibile: non \u00E8 stato stampato nulla.\n\n"
         u"Controllare che il servizio di stampa del sistema sia avviato e riprovare.";
}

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

std::u16string printer_refused(const std::u16string& printer, const std::u16string& reason) {
  std::u16string out = u"La stampante \u00AB";
  out += printer;
  out += u"\u00BB ha rifiutato il lavoro: non \u00E8 stato stampato nulla.";
  if (!reason.empty()) {
    out += u"\n\nMotivo: ";
    out += reason;
  }
  return out;
}

} // namespace messages
