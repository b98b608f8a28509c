#pragma once

#include "grading/symbol_grade.h"

#include <string>
#include <vector>

// The words of grading a scan: the report the command line prints and the
// window shows, and the command line's pieces (lower case, one line).
namespace messages {

// A line a scan: its parameters, each with its grade, and the scan's grade.
std::u16string scan_table(const symbol_grade& grade);

// The symbol's grade written as the standard writes it, what was read and
// what was measured beside it: one line each.
std::vector<std::u16string> grade_summary(const symbol_grade& grade,
                                          const grading_options& options);

// The table and the summary, as --verify prints them.
std::u16string verify_report(const symbol_grade& grade, const grading_options& options);

// A label of a scanned sheet, graded: "etichetta 3: 4.0/10/660 (A) «ART-3»";
// number 0 for a symbol outside every label.
std::u16string sheet_label_line(int number, const symbol_grade& grade,
                                const grading_options& options);
// The worst of a sheet's labels.
std::u16string worst_label(int number, const symbol_grade& grade);

// Under the window's picture: which line it is, its grade, and what the
// red marks are.
std::u16string worst_line_caption(int line, int grade, std::size_t marked);

std::u16string image_unreadable(const std::u16string& path);
std::u16string image_without_dpi(const std::u16string& path);
// The window's question for it, the field's label and the field's name in
// a message about what was typed there.
std::u16string dpi_asked(const std::u16string& path);
std::u16string dpi_field();
std::u16string dpi_field_name();
std::u16string no_symbol_found(const std::u16string& path);
// Several symbols in a scan graded as one: the largest is.
std::u16string several_symbols(std::size_t found);
std::u16string not_decoded();
std::u16string check_character_wrong();
std::u16string text_differs(const std::u16string& read, const std::u16string& expected);
std::u16string bad_white(const std::u16string& value);
std::u16string option_not_with_verify(const std::u16string& option);

// --verify's lines in --help.
std::u16string verify_usage();

} // namespace messages
