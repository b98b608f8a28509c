#include "messages.h"

#include <cstdio>

namespace messages {

namespace {

// Past this many, the list would not fit a message box.
constexpr std::size_t listed = 10;

std::u16string ascii(const char* s) {
  return std::u16string(s, s + std::char_traits<char>::length(s));
}

std::u16string number(std::size_t n) { return ascii(std::to_string(n).c_str()); }

std::u16string codepoint(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return ascii(buf);
}

bool ishigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool islow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool iscontrol(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

} // namespace

std::u16string refused(const code39::drawoutcome& outcome) {
  const auto& units = outcome.refused;
  std::u16string list;
  std::size_t shown = 0;
  std::size_t i = 0;
  for (; i < units.size() && shown < listed; ++shown) {
    if (!list.empty())
      list += u", ";
    const code39::refusedunit& u = units[i];
    // A surrogate pair is one character to the user, though two code units.
    if (ishigh(u.unit) && i + 1 < units.size() && islow(units[i + 1].unit) &&
        units[i + 1].position == u.position + 1) {
      list += u"\u00AB" + std::u16string{u.unit, units[i + 1].unit} + u"\u00BB alle posizioni " +
              number(u.position) + u"-" + number(u.position + 1);
      i += 2;
      continue;
    }
    if (ishigh(u.unit) || islow(u.unit) || iscontrol(u.unit))
      list += codepoint(u.unit);
    else
      list += u"\u00AB" + std::u16string(1, u.unit) + u"\u00BB";
    list += u" alla posizione " + number(u.position);
    ++i;
  }
  if (i < units.size())
    list += u" e altri " + number(units.size() - i);

  return u"Il testo non pu\u00F2 essere scritto in Code 39, il codice a barre non \u00E8 stato "
         u"creato.\n\nCaratteri non ammessi: " +
         list +
         u".\n\nCode 39 accetta solo le cifre (0-9), le lettere maiuscole (A-Z), lo spazio e i "
         u"segni - . $ / + %";
}

std::u16string noprinter() {
  return u"Nessuna stampante predefinita: non \u00E8 stato stampato nulla.\n\nImpostare una "
         u"stampante predefinita nel sistema e riprovare.";
}

std::u16string printfailed() {
  return u"La stampa non \u00E8 riuscita: la stampante non ha accettato il lavoro.";
}

} // namespace messages
