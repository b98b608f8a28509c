#pragma once

// texts.h: the program's own texts. "&" marks the keyboard mnemonic of a
// menu item. Export and copy: mnuexport, mnuedit, mnucopy, export_title,
// filter_svg, filter_pdf, filter_png, filter_emf, dpi_title, dpi_label,
// formats_qt, formats_win32, version.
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

inline constexpr char16_t mnuexport[] = u"&Esporta\u2026";
inline constexpr char16_t mnuedit[] = u"&Modifica";
inline constexpr char16_t mnucopy[] = u"&Copia codice a barre";

// The export dialog: its title, one filter a format, and the PNG's
// resolution.
inline constexpr char16_t export_title[] = u"Esporta codice a barre";
inline constexpr char16_t filter_svg[] = u"Immagine SVG (*.svg)";
inline constexpr char16_t filter_pdf[] = u"Documento PDF (*.pdf)";
inline constexpr char16_t filter_png[] = u"Immagine PNG (*.png)";
inline constexpr char16_t filter_emf[] = u"Metafile EMF (*.emf)";
inline constexpr char16_t dpi_title[] = u"Risoluzione del PNG";
inline constexpr char16_t dpi_label[] = u"Punti per pollice:";

// The file extensions the command line takes, as --help lists them.
inline constexpr char16_t formats_qt[] = u".svg, .pdf o .png";
inline constexpr char16_t formats_win32[] = u".svg, .pdf, .png o .emf";

inline constexpr char16_t version[] = u"quendle 1.0.0";

} // namespace texts
