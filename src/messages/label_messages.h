#pragma once

#include "model/custom_sheet.h"
#include "model/label_look.h"
#include "model/label_pages.h"
#include "model/label_series.h"
#include "model/label_template.h"
#include "model/print_quality.h"

#include <cstddef>
#include <string>
#include <vector>

// The words of labels by the sheet: one line each, lower case, as the
// command line's pieces are; a box puts them in a sentence of its own.
namespace messages {

// A number as Italian writes it: a decimal comma, at most `decimals`
// decimals, no trailing zeros (63,5; 7,21; 105).
std::u16string decimal(double value, int decimals = 3);
// The same with exactly `decimals` decimals (0,70; 84,3).
std::u16string fixed(double value, int decimals);

// "L7160    A4       3 x 7    63,5 x 38,1 mm": a sheet as --sheets lists it,
// Letter stock with its inches too.
std::u16string sheet_line(const label_template& sheet);

// A sheet the user named that is neither built in nor his own.
std::u16string unknown_sheet(const std::u16string& name);
// His own sheet, when it cannot be read or laid out.
std::u16string custom_sheet_refused(const std::u16string& argument, const custom_sheet& parsed);
// How a custom sheet is written, with an example.
std::u16string custom_sheet_form();

std::u16string series_refused(const std::u16string& pattern, const series_result& result);
std::u16string look_refused(look_problem problem, const label_template& sheet,
                            const label_look& look);
std::u16string start_out_of_range(int start, int labels);

// A text that left its label blank: "riga N: …" for a list's line, as the
// batch names them, with where the blank label is.
std::u16string label_left_blank(const filled_label& label, std::size_t page, text_source source);

// Why a table's record cannot be used at all (too many fields, a line too
// long); empty when it can.
std::u16string record_refused(const label_text& record);

// What a run made: "42 etichette su 2 pagine", and how many were left blank.
std::u16string sheet_summary(std::size_t labels, std::size_t pages, std::size_t blanks);

// The print-quality details beside the preview, one line a figure; low
// marks the ones below the usual recommendation.
struct quality_line {
  std::u16string text;
  bool low;
  bool operator==(const quality_line&) const = default;
};
std::vector<quality_line> quality_lines(const print_quality& quality, int dpi);
// No label of a run has a symbol, so nothing is written or printed; labels:
// how many would have been left blank for the reason named before (0: each
// named before).
std::u16string every_label_blank(std::size_t labels, bool printing);
// The dialog's status when copies or a series leave their first label
// blank, as they would every one: the reason, once.
std::u16string no_label_has_bars(const filled_label& first, std::size_t labels);
// A low line as the command line warns of it, once the labels are made.
std::u16string quality_warning(const std::u16string& line);

// Usage errors of labels by the sheet on the command line.
std::u16string sheets_alone();
std::u16string test_page_alone();
std::u16string sheet_needs_action();
// "rotolo" without a size is the printer's: not for a file.
std::u16string roll_needs_printer();
// The labels dialog's printer roll while no printer found says its labels'
// size.
std::u16string roll_size_unknown();
std::u16string sheet_needs_source();
std::u16string label_sources_conflict();
std::u16string sheet_export_not_pdf(const std::u16string& target);
// A ZPL file from a sheet that is not a roll.
std::u16string zpl_needs_roll(const std::u16string& target);
std::u16string option_not_with_sheet(const std::u16string& option);
// example: a value of the field's kind, "0,33 o 0.33" for X.
std::u16string bad_millimetres(const std::u16string& option, const std::u16string& value,
                               const char16_t* example = u"0,33 o 0.33");
// A height, for bad_millimetres.
inline constexpr const char16_t* height_example = u"12,5 o 12.5";
std::u16string bad_offset(const std::u16string& value);
std::u16string bad_step(const std::u16string& value);

// Labels from a table: a usage error that names a field the header lacks
// and lists the header's fields; more --line than a label carries; a
// pattern that would give every record the same file.
// A table's fields as the labels dialog lists them.
std::u16string table_fields(const std::vector<std::u16string>& header);
std::u16string unknown_field(const std::u16string& option, const std::u16string& name,
                             const std::vector<std::u16string>& header);
std::u16string too_many_lines(std::size_t most);
std::u16string pattern_without_field(const std::u16string& pattern);
// A record's file name, as its values made it: characters a name cannot
// hold replaced; a value that would take it out of the pattern's folder, or
// a name the system keeps for a device.
std::u16string file_name_replaced(const std::u16string& name);
std::u16string file_name_leaves_folder(const std::u16string& name);
std::u16string file_name_reserved(const std::u16string& name);

// The part of --help on labels by the sheet.
std::u16string sheet_usage();

// The labels dialog's lines: the printer its details are for, the page
// shown, the blank labels on it, a calibration that does not read.
std::u16string printer_looking();
std::u16string printer_line(const std::u16string& name, int dpi_x, int dpi_y);
std::u16string page_of_pages(std::size_t page, std::size_t pages);
std::u16string on_this_page(std::size_t blanks);
std::u16string bad_calibration(const std::u16string& right, const std::u16string& down);

// A field's or an item's label as a message names it: "Barra stretta X
// (mm):" is "Barra stretta X", "&Rapporto largo/stretto" "Rapporto
// largo/stretto".
std::u16string field_name(const char16_t* label);

// Kept choices that could not be read and are their defaults this run,
// named by their fields.
std::u16string options_unreadable(const std::vector<std::u16string>& fields);
std::u16string labels_unreadable(const std::vector<std::u16string>& fields);
std::u16string calibration_unreadable(const std::u16string& printer);

// What --sheets prints: a line a sheet, then how to write one's own.
std::u16string sheet_list();

} // namespace messages
