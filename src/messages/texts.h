#pragma once

// The program's own texts. "&" marks the keyboard mnemonic of a menu item:
// each letter used once in its menu (File: S, U, P, C, E).
namespace texts {

// The program's name: the window's caption, message boxes' titles, print jobs.
inline constexpr char16_t caption[] = u"Quendle";
inline constexpr char16_t initial_text[] = u"Codice a barre";
inline constexpr char16_t command1[] = u"Crea Codice a barre";
inline constexpr char16_t mnufile[] = u"&File";
inline constexpr char16_t mnuprint[] = u"&Stampa";
inline constexpr char16_t mnuprintto[] = u"Stampa s&u\u2026";
inline constexpr char16_t mnuexit[] = u"&Esci";
inline constexpr char16_t mnuoptions[] = u"&Opzioni";
inline constexpr char16_t mnucaption[] = u"&Testo sotto il codice";
inline constexpr char16_t mnucheck[] = u"&Cifra di controllo (modulo 43)";
inline constexpr char16_t mnufullascii[] = u"Code 39 &esteso (ASCII completo)";
inline constexpr char16_t mnuratio[] = u"&Rapporto largo/stretto";
// The ratios in the order of symbol_geometry::ratios.
inline constexpr const char16_t* mnuratio_items[] = {u"&2:1", u"2,&5:1", u"&3:1"};
inline constexpr char16_t ratio_advice[] =
    u"I lettori leggono rapporti da 2:1 a 3:1; con la barra stretta sotto 0,508 mm (qui "
    u"0,353 mm) si consiglia almeno 2,2:1: scegliere 2,5:1 o 3:1.";
inline constexpr char16_t mnureduce[] = u"Riduzione &barre";
// No reduction, then 0.01 to 0.10 mm.
inline constexpr const char16_t* mnureduce_items[] = {
    u"&Nessuna", u"0,0&1 mm", u"0,0&2 mm", u"0,0&3 mm", u"0,0&4 mm", u"0,0&5 mm",
    u"0,0&6 mm", u"0,0&7 mm", u"0,0&8 mm", u"0,0&9 mm", u"0,1&0 mm"};
inline constexpr char16_t reduce_advice[] =
    u"Ogni barra stampata pi\u00F9 stretta di tanto, lo spazio accanto pi\u00F9 largo: per le "
    u"stampanti il cui inchiostro o toner allarga le barre.";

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

// "Es&porta": E is Esci's, as on every Windows program.
inline constexpr char16_t mnuexport[] = u"Es&porta\u2026";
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
// The same field as a message names it, after which the message puts its
// own colon.
inline constexpr char16_t dpi_name[] = u"Punti per pollice";

// The file extensions the command line takes, as --help lists them.
inline constexpr char16_t formats_qt[] = u".svg, .pdf, .png o .zpl";
inline constexpr char16_t formats_win32[] = u".svg, .pdf, .png, .emf o .zpl";

// The "?" menu, as Italian Windows programs name their help menu, and its
// one item.
inline constexpr char16_t mnuhelp[] = u"&?";
inline constexpr char16_t mnuabout[] = u"&Informazioni su Quendle\u2026";
inline constexpr char16_t about_title[] = u"Informazioni su Quendle";

// File > "Etichette…" and its dialog: each letter once in the dialog.
inline constexpr char16_t mnulabels[] = u"Eti&chette\u2026";
inline constexpr char16_t labels_title[] = u"Etichette";
// File > "Verifica stampa…": a scan of what was printed, graded.
inline constexpr char16_t mnuverify[] = u"&Verifica stampa\u2026";
inline constexpr char16_t labels_sheet[] = u"&Foglio:";
inline constexpr char16_t labels_custom_choice[] = u"Personalizzato";
// A roll of the label printer's own labels, one a page of their size.
inline constexpr char16_t labels_roll_choice[] = u"Rotolo della stampante";
inline constexpr char16_t labels_custom[] = u"Foglio personali&zzato:";
inline constexpr char16_t labels_copies[] = u"Copie del &testo:";
inline constexpr char16_t labels_fill[] = u"&Riempi il foglio";
// Where the labels' texts come from (copies, a list, a series), as a message names it.
inline constexpr char16_t labels_source[] = u"Testi delle etichette";
inline constexpr char16_t labels_list[] = u"&Elenco:";
inline constexpr char16_t labels_browse[] = u"Sfo&glia\u2026";
inline constexpr char16_t labels_text[] = u"Testo:";
inline constexpr char16_t labels_table[] = u"Ta&bella (CSV):";
inline constexpr char16_t labels_table_browse[] = u"Apri\u2026";
inline constexpr char16_t labels_code[] = u"Codice:";
inline constexpr char16_t labels_line1[] = u"Riga 1:";
inline constexpr char16_t labels_line2[] = u"Riga 2:";
inline constexpr char16_t labels_line3[] = u"Riga 3:";
inline constexpr const char16_t* labels_lines[] = {labels_line1, labels_line2, labels_line3};
inline constexpr char16_t labels_series[] = u"Serie &numerata:";
inline constexpr char16_t labels_count[] = u"&Quante:";
inline constexpr char16_t labels_step[] = u"&Incremento:";
inline constexpr char16_t labels_start[] = u"Parti da&ll'etichetta:";
inline constexpr char16_t labels_x[] = u"Barra stretta &X (mm):";
inline constexpr char16_t labels_height[] = u"&Altezza delle barre (mm):";
inline constexpr char16_t labels_caption[] = u"Testo sotto il c&odice";
inline constexpr char16_t labels_check[] = u"Cifra di controllo (modulo 4&3)";
inline constexpr char16_t labels_right[] = u"Scostamento a &destra (mm):";
inline constexpr char16_t labels_down[] = u"Scostamento in basso (&mm):";
inline constexpr char16_t labels_print[] = u"&Stampa";
inline constexpr char16_t labels_print_to[] = u"Stampa s&u\u2026";
inline constexpr char16_t labels_export[] = u"Esporta &PDF\u2026";
inline constexpr char16_t labels_test_page[] = u"Pagina di pro&va";
inline constexpr char16_t labels_close[] = u"&Chiudi";
inline constexpr char16_t labels_previous[] = u"\u25C0";
inline constexpr char16_t labels_next[] = u"\u25B6";
inline constexpr char16_t labels_preview_name[] = u"Anteprima del foglio";
// In the preview's place while the sheet typed does not read.
inline constexpr char16_t labels_no_sheet[] =
    u"Nessun foglio: il foglio indicato non \u00E8 valido";
inline constexpr char16_t labels_export_title[] = u"Esporta etichette in PDF";
inline constexpr char16_t labels_list_title[] = u"Elenco dei testi";
inline constexpr char16_t labels_table_title[] = u"Tabella delle etichette";
inline constexpr char16_t filter_text[] = u"Testo (*.txt *.csv);;Tutti i file (*)";
// The same as the Windows program's open dialog shows them, a filter each.
inline constexpr char16_t filter_table[] = u"Tabella CSV (*.csv *.txt);;Tutti i file (*)";
inline constexpr char16_t filter_table_windows[] = u"Tabella CSV (*.csv;*.txt)";
inline constexpr char16_t filter_text_windows[] = u"Testo (*.txt;*.csv)";
inline constexpr char16_t filter_all_windows[] = u"Tutti i file (*.*)";

// The version comes from the build (the CMake project version).
inline constexpr char16_t version[] = u"quendle " QUENDLE_VERSION;

} // namespace texts
