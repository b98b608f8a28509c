#pragma once

#include "model/label_template.h"

#include <optional>
#include <string_view>

struct printer_media;

// A sheet of the user's own, every figure his, in one argument:
//
//   PAGE:COLUMNSxROWS:WIDTHxHEIGHT+LEFT+TOP[:PITCHXxPITCHY]
//
//   A4:3x7:63.5x38.1+7.21+15.15:66.04x38.1
//
// or a roll of a label printer's labels, one a page of the label's size:
//
//   rotolo:WIDTHxHEIGHT                     rotolo:101.6x50.8
//
// in millimetres. PAGE is A3, A4, A5, Letter or Legal (either case), or
// WIDTHxHEIGHT; +LEFT+TOP is the first label's top-left corner (as an X
// window's geometry places a window); the pitch, from one label's edge to
// the next one's, is the label's size when left out (labels that touch).
// A decimal point or comma, no sign, no spaces; "×" stands for "x".

// The part of the argument that is not written as the form says.
enum class custom_part { none, form, page, grid, label, pitch, roll };

struct custom_sheet {
  std::optional<label_template> sheet;         // when it can be laid out
  custom_part bad_part = custom_part::none;    // a part not written as the form says
  sheet_problem problem = sheet_problem::none; // or why its figures cannot be laid out
};

custom_sheet parse_custom_sheet(std::u16string_view argument);

// "rotolo" alone: a roll of the printer's own labels, its size that of the
// queue's media, known only when the job finds the queue.
bool is_printer_roll(std::u16string_view argument);
label_template printer_roll();
// That roll once the queue's media is known, in millimetres; nothing when
// it cannot be laid out.
std::optional<label_template> printer_roll(double width_mm, double height_mm);
// The same on the media the queue says; none when it says none.
std::optional<label_template> printer_roll_on(const printer_media& media);
