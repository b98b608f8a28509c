#pragma once

#include "code39/drawsymbol.h"
#include "model/print_outcome.h"
#include "model/read_problem.h"
#include "model/write_problem.h"

#include <cstddef>
#include <string>

namespace messages {

// Which characters stopped the drawing, where, and what Code 39 accepts.
std::u16string refused(const code39::draw_outcome& outcome);

std::u16string no_printer();
std::u16string print_failed();
// A symbol wider than a label printer's label: both widths, in twips.
std::u16string wider_than_label(const std::u16string& printer, int symbol, int label);
// The printer's roll on a queue that does not say its media.
std::u16string roll_media_unknown(const std::u16string& printer);
// The window's print of a text it cannot print (too long), with a piece
// saying why.
std::u16string not_printed(const std::u16string& why);
// What the user is told of a print's outcome; empty when it printed.
std::u16string not_printed(const print_outcome& outcome);
// What the user is told of a print that went through: empty, or that the
// page went on A4 since the printer did not say its paper.
std::u16string printed_note(const print_outcome& outcome);

// The Opzioni menu's choice could not be written to the user's settings.
std::u16string options_not_kept();

// Pieces of the command line's messages: lower case, one line.
std::u16string refused_in_line(const code39::draw_outcome& outcome);
std::u16string too_long(std::size_t characters, std::size_t most);
// A Full ASCII text whose pairs take it past the bound: the characters
// typed, the symbol's characters (a pair is two) and the bound.
std::u16string too_long_with_pairs(std::size_t in_symbol, std::size_t typed, std::size_t most);
// --ratio and --reduce with a value they do not take.
std::u16string bad_ratio(const std::u16string& value);
std::u16string bad_reduction(const std::u16string& value);
std::u16string not_utf8();
// A list's line holding a NUL byte: not text, whatever the encoding.
std::u16string holds_nul();
// A batch stopped at a failure every following file would share: the
// lines left.
std::u16string rest_not_written(std::size_t lines);
// Memory ran out: drawing a line's symbol, or making what is named ("il
// PNG «x.png»", "le etichette").
std::u16string out_of_memory_line();
std::u16string out_of_memory(const std::u16string& what);
// "il file «NAME»", for out_of_memory.
std::u16string file_named(const std::u16string& path);
// Whether not_written's message is for a failure every following file of
// a batch would share: a full disk; the folder gone, when the pattern's
// folder is one for all (no {n} in it).
bool shared_by_every_file(const std::u16string& not_written, bool one_folder);
std::u16string not_written(const std::u16string& path, write_problem problem);
std::u16string unknown_format(const std::u16string& path, const std::u16string& formats);
// A ZPL file's --dpi: a label printer's own resolution only.
std::u16string bad_zpl_dpi(const std::u16string& value);
// --reduce with a ZPL file, whose bars the printer draws itself.
std::u16string zpl_without_reduction();
std::u16string bad_number(const std::u16string& option, const std::u16string& value, int least,
                          int most);
std::u16string pattern_without_number(const std::u16string& pattern);
// A list that could not be read, with the reason when one is known.
std::u16string list_unreadable(const std::u16string& path,
                               read_problem problem = read_problem::other);
std::u16string missing_text();
std::u16string unknown_option(const std::u16string& name);
std::u16string option_repeated(const std::u16string& name);
// Neither --export nor --print: nothing to do with the text.
std::u16string missing_action();
// A text or a line with nothing in it: its symbol would carry nothing.
std::u16string empty_text();
std::u16string empty_list(const std::u16string& path);
// A list in neither UTF-8 nor UTF-16 (largely NUL bytes and no byte-order
// mark); utf32: it starts with UTF-32's mark.
std::u16string list_not_text(const std::u16string& path, bool utf32 = false);
// The same of a table (--csv, the labels dialog's Tabella): named as one.
std::u16string table_unreadable(const std::u16string& path);
std::u16string empty_table(const std::u16string& path);
std::u16string table_not_text(const std::u16string& path);
// An argument whose bytes are not UTF-8, shown with the others escaped.
std::u16string argument_not_utf8(const std::u16string& shown);
// The window has nowhere to show.
std::u16string no_display();
// A PNG whose whole pixels make it print off its true size: the sizes in
// millimetres.
std::u16string png_size_note(int dpi, double file_mm, double true_mm);
// The same for the export dialog, before the file is written: empty when
// the PNG prints within 2 % of true size.
std::u16string png_scale_note(int dpi, int percent);
// Standard output did not take the text (a full disk, a closed pipe).
std::u16string output_failed();
// The window's program, installed beside quendle, could not be started:
// program is its name, reason the system's words.
std::u16string window_not_started(const std::u16string& program, const std::u16string& reason);
// The window's printing, a plugin beside it, could not be loaded: the
// system's reason.
std::u16string print_not_loaded(const std::u16string& reason);
std::u16string missing_value(const std::u16string& option);
std::u16string too_many_texts();
std::u16string option_needs(const std::u16string& option, const std::u16string& needed);
std::u16string options_conflict();
std::u16string printer_unknown(const std::u16string& name);
// A batch stopped by the user (Ctrl+C, a signal) after the file of
// last_written (0: before any file was written).
std::u16string interrupted(std::size_t last_written);

// "U+00E8": a character by its code point.
std::u16string code_point(char32_t c);

// "riga N: what", for a line of a list.
std::u16string in_line(std::size_t number, const std::u16string& what);
// "quendle: what", for stderr.
std::u16string on_command_line(const std::u16string& what);
// "quendle: what" and how to get help, for a usage error.
std::u16string usage_error(const std::u16string& what);
// A box message on one line, for stderr.
std::u16string one_line(const std::u16string& message);

// Boxes of the window's export and copy, with a piece saying why.
std::u16string not_exported(const std::u16string& why);
std::u16string not_copied(const std::u16string& why);
// Pieces for not_copied: another program keeps the clipboard; the
// clipboard or the imaging took none of the pictures.
std::u16string clipboard_busy();
std::u16string clipboard_failed();

// The --help text; formats lists the file extensions, as ".svg, .pdf, .png".
std::u16string usage(const std::u16string& formats);

// What the print service answered, when it did not take the job.
std::u16string print_service_unreachable();
std::u16string print_service_silent(int seconds);
std::u16string queue_not_accepting(const std::u16string& printer);
// No printer of that name; variable names the environment variable that
// asked for it (PRINTER, LPDEST), empty when the user named it.
std::u16string no_such_printer(const std::u16string& name, const std::u16string& variable = {});

// No sheet of the printer holds the symbol with its quiet zone: the page is
// millimetres wide.
std::u16string wider_than_paper(const std::u16string& printer, int millimetres);

// Why a print service refused a job, and the service's own words (in
// English) only as a detail.
std::u16string printer_refused(const std::u16string& printer, print_refusal reason,
                               const std::u16string& detail);

} // namespace messages
