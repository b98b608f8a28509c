#pragma once

#include "app/label_form.h"
#include "messages/label_messages.h"
#include "model/label_pages.h"
#include "model/label_template.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the labels dialog shows, decided once for both programs from the
// form as typed and read, the page turned to, the printer found and a job
// on its way. Each dialog applies it as it stands.
struct label_view {
  // The fields that belong to the sheet and the source chosen.
  bool custom = false, copies = false, fill = false, list = false, series = false;
  // The copies' text; a table's file, its code and its lines.
  bool text = false, table = false;
  // A table's fields, listed for the user, and the templates the code and
  // the lines offer to choose from: each field alone, in braces.
  std::u16string fields_line;
  std::vector<std::u16string> choices;
  // What an empty Codice carries, the first field, as its field's grey hint.
  std::u16string code_hint;
  // Stampa, Stampa su… and Esporta PDF need a run that reads; the test page
  // a sheet; none while a job is on its way.
  bool print = false, test_page = false;
  bool previous = false, next = false;
  // The calibration is a printer's: typed once one is found.
  bool calibration = false;
  std::size_t page = 0; // the page shown, within the run
  std::u16string page_line;
  // As the printer found will lay the page, the PDF before one is.
  std::vector<messages::quality_line> quality;
  // The page's status lines, or what stops the form (problem).
  std::u16string status;
  bool problem = false;
  // The bars' height the sheet gives when none is typed, for its field.
  std::u16string height_hint;
  // What the preview paints: the sheet, the page's labels on it, and the
  // labels used before the start on the first page.
  std::optional<label_template> sheet;
  std::optional<label_page> shown;
  int used = 0;
  // In the preview's place when there is no sheet to paint (one typed
  // that does not read), so that the last good one does not stay.
  std::u16string no_sheet;
};

// The blank labels of a page the status names; the rest are counted.
inline constexpr std::size_t blanks_named = 3;

struct label_view_input {
  const label_form& form;
  const form_reading& reading;
  std::size_t page = 0; // asked: kept within the run
  int dpi_x = 0, dpi_y = 0;
  bool printer_found = false;
  bool busy = false;
  const code39::upper_caser& upper;
  // The printer's paper, its roll's labels.
  printer_media media = {};
};

label_view view_of(const label_view_input& in);

// The page turners, and where the focus goes from one that greys (the
// last page reached with ▶, the first with ◀): to the other, so that pages
// turned from the keyboard never hand the focus on to a button that prints;
// to the form's first field (none) when both are grey.
enum class page_turner { none, previous, next };
page_turner focus_from(page_turner focused, const label_view& v);

// The sheet a form names, its own one when it holds none, the printer's
// roll on its media; none when that does not read.
std::optional<label_template> sheet_of(const label_form& form, const printer_media& media = {});
