#pragma once

// The program's own texts. "&" marks the keyboard mnemonic of a menu.
namespace texts {

inline constexpr char16_t caption[] = u"Quendle";
inline constexpr char16_t initial_text[] = u"Codice a barre";
inline constexpr char16_t command1[] = u"Crea Codice a barre";
inline constexpr char16_t mnufile[] = u"&File";
inline constexpr char16_t mnuprint[] = u"&Stampa";
inline constexpr char16_t print_job[] = u"Quendle";
inline constexpr char16_t mnuoptions[] = u"&Opzioni";
inline constexpr char16_t mnucaption[] = u"&Testo sotto il codice";
inline constexpr char16_t mnucheck[] = u"&Cifra di controllo (modulo 43)";

} // namespace texts
