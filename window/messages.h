#pragma once

#include "drawsymbol.h"

#include <string>

// Messages the windows show, in Italian.
namespace messages {

inline constexpr char16_t title[] = u"Quendle";

// Which characters stopped the drawing, where, and what Code 39 accepts.
std::u16string refused(const code39::draw_outcome& outcome);

std::u16string no_printer();
std::u16string print_failed();

// What the print service answered, when it did not take the job.
std::u16string print_service_unreachable();
std::u16string print_service_silent(int seconds);
std::u16string queue_not_accepting(const std::u16string& printer);
std::u16string printer_refused(const std::u16string& printer, const std::u16string& reason);

} // namespace messages
