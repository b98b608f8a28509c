#pragma once

// The program's own texts. "&" marks the keyboard mnemonic of a menu.
namespace texts {

inline constexpr char16_t caption[] = u"Quendle";
inline constexpr char16_t initial_text[] = u"Codice a barre";
inline constexpr char16_t command1[] = u"Crea Codice a barre";
inline constexpr char16_t mnufile[] = u"&File";
inline constexpr char16_t mnuprint[] = u"&Stampa";
inline constexpr char16_t print_job[] = u"Quendle";

// What screen readers announce. The text field has no visible label.
inline constexpr char16_t text1_name[] = u"Testo del codice a barre";
inline constexpr char16_t picture1_name[] = u"Codice a barre";
inline constexpr char16_t picture1_blank[] = u"nessun codice";
inline constexpr char16_t picture1_refused[] =
    u"nessun codice: l'ultimo testo non pu\u00F2 essere scritto in Code 39";
inline constexpr char16_t picture1_clipped[] = u" (troppo lungo: tagliato al bordo destro)";

} // namespace texts
