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
inline constexpr char16_t mnuprintto[] = u"Stampa s&u\u2026";
inline constexpr char16_t mnuexit[] = u"&Esci";
inline constexpr char16_t print_job[] = u"Quendle";
inline constexpr char16_t mnuoptions[] = u"&Opzioni";
inline constexpr char16_t mnucaption[] = u"&Testo sotto il codice";
inline constexpr char16_t mnucheck[] = u"&Cifra di controllo (modulo 43)";

// What screen readers announce. The text field has no visible label.
inline constexpr char16_t text1_name[] = u"Testo del codice a barre";
inline constexpr char16_t picture1_name[] = u"Codice a barre";
inline constexpr char16_t picture1_blank[] = u"nessun codice";
inline constexpr char16_t picture1_refused[] =
    u"nessun codice: l'ultimo testo non pu\u00F2 essere scritto in Code 39";
// The picture shows only the start of a symbol wider than itself.
inline constexpr char16_t picture1_clipped[] =
    u"il riquadro mostra solo l'inizio del codice a barre: la stampa e l'esportazione lo "
    u"riportano intero";
inline constexpr char16_t picture1_too_long[] =
    u"il riquadro mostra solo l'inizio del codice a barre, troppo lungo per la stampa e "
    u"l'esportazione (al massimo 86 caratteri)";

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

// The version comes from the build (the CMake project version).
inline constexpr char16_t version[] = u"quendle " QUENDLE_VERSION;

} // namespace texts
