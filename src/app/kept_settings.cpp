/*
 * Turns options, the labels form and printer calibrations into text entries of a settings store,
 * and back. Each kind has its own key prefix, and the readers and writers build their keys from
 * the same prefixes. A reader starts from a default result and replaces only what parses; an entry
 * that is present but unreadable is reported in the result, while an absent one passes silently.
 * Writers go on after a failed entry and return true only if every write succeeded.
 */
#include "app/kept_settings.h"

#include "messages/label_messages.h"
#include "messages/texts.h"
#include "model/utf8.h"
#include "model/whole_number.h"

#include <algorithm>
#include <iterator>

namespace kept_settings {

namespace {

const std::string options_group = "options/";
const std::string form_group = "labels/";
const std::string calibration_group = "calibration/";

// A kept value as a person or another version may have written it.
std::u16string trimmed_lower(std::u16string v) {
  // Trailing blanks go first, so a value of blanks alone is already empty when the leading ones
  // are counted.
  while (!v.empty() && (v.back() == u' ' || v.back() == u'\t'))
    v.pop_back();
  std::size_t first = 0;
  while (first < v.size() && (v[first] == u' ' || v[first] == u'\t'))
    ++first;
  v.erase(0, first);
  // Only A to Z are lowered, so the result does not depend on the locale: " TRUE " becomes "true".
  for (char16_t& c : v)
    if (c >= u'A' && c <= u'Z')
      c = char16_t(c - u'A' + u'a');
  return v;
}

// The Opzioni menu's choices: their names in the store and in a message.
struct option_flag {
  // The key in the store after the group prefix. Renaming it would orphan the values users already
  // have.
  const char* name;
  const char16_t* item;
  // A pointer to the member, so that reading and writing go through one table and a new flag needs
  // only a new row.
  bool symbol_options::*field;
};
constexpr option_flag flags[] = {
    {"text_under_bars", texts::mnucaption, &symbol_options::caption},
    {"check_character", texts::mnucheck, &symbol_options::check_character},
    {"full_ascii", texts::mnufullascii, &symbol_options::full_ascii},
};
// The ratio in tenths, the reduction in hundredths of a millimetre.
const std::string ratio_name = "ratio";
const std::string reduction_name = "reduction";

// The form's fields by their kept names, for a message.
const char16_t* form_field(const std::string& name) {
  // Pairs a key of the form with the label the user sees. A name that is not in the table gives
  // null, and read_form then reports nothing for it.
  static const struct {
    const char* name;
    const char16_t* label;
  } fields[] = {
      {"sheet", texts::labels_sheet},   {"custom", texts::labels_custom},
      {"source", texts::labels_source}, {"copies", texts::labels_copies},
      {"fill", texts::labels_fill},     {"list", texts::labels_list},
      {"series", texts::labels_series}, {"count", texts::labels_count},
      {"step", texts::labels_step},     {"x", texts::labels_x},
      {"height", texts::labels_height}, {"caption", texts::labels_caption},
      {"check", texts::labels_check},   {"table", texts::labels_table},
      {"code", texts::labels_code},     {"line1", texts::labels_line1},
      {"line2", texts::labels_line2},   {"line3", texts::labels_line3},
  };
  for (const auto& f : fields)
    if (name == f.name)
      return f.label;
  return nullptr;
}

} // namespace

options_reading read_options(const settings_port& kept) {
  options_reading out;
  // A flag as either store writes it: "true" or "false" (QSettings), 1 or
  // 0 (a DWORD in the registry).
  for (const option_flag& f : flags) {
    // No entry leaves the flag at its default and is not reported; only a value that is there and
    // makes no sense is.
    const std::optional<std::u16string> v = kept.read(options_group + f.name);
    if (!v)
      continue;
    const std::u16string text = trimmed_lower(*v);
    if (text == u"true" || text == u"1")
      out.options.*f.field = true;
    else if (text != u"false" && text != u"0")
      out.unreadable.push_back(messages::field_name(f.item));
  }
  // A value the menu does not offer is the default.
  if (const std::optional<std::u16string> v = kept.read(options_group + ratio_name)) {
    // The range 0 to 100 only bounds the parsing; the number must also be one of the offered
    // ratios. A kept 101 fails the first test, and a number in range but not offered fails the
    // second. Both leave the default and name the menu item.
    const std::optional<int> tenths = whole_number(trimmed_lower(*v), 0, 100);
    if (tenths && std::find(std::begin(symbol_geometry::ratios), std::end(symbol_geometry::ratios),
                            *tenths) != std::end(symbol_geometry::ratios))
      out.options.ratio_tenths = *tenths;
    else
      out.unreadable.push_back(messages::field_name(texts::mnuratio));
  }
  if (const std::optional<std::u16string> v = kept.read(options_group + reduction_name)) {
    // Here any whole number from 0 to the maximum is accepted, with no list to match.
    if (const std::optional<int> r =
            whole_number(trimmed_lower(*v), 0, symbol_geometry::max_reduction))
      out.options.reduction = *r;
    else
      out.unreadable.push_back(messages::field_name(texts::mnureduce));
  }
  return out;
}

bool keep_options(settings_port& kept, const symbol_options& options) {
  bool written = true;
  // The write stands before "&& written" on purpose: the other way round, one failure would
  // short-circuit every later write and leave the rest of the options unsaved.
  for (const option_flag& f : flags)
    written = kept.write(options_group + f.name, options.*f.field ? u"true" : u"false") && written;
  written =
      kept.write(options_group + ratio_name, digits_of(unsigned(options.ratio_tenths))) && written;
  written =
      kept.write(options_group + reduction_name, digits_of(unsigned(options.reduction))) && written;
  return written;
}

form_reading read_form(const settings_port& kept, const symbol_options& window_options) {
  form_reading out;
  // A form never kept starts from the window's options.
  if (!kept.read(form_group + "sheet")) {
    // The sheet entry stands for the whole form: without it the other form entries are not looked
    // at, even if some exist.
    out.form.options = window_options;
    return out;
  }
  std::vector<std::string> damaged;
  // The form asks for its fields by bare name and the prefix is added here, so "copies" is read
  // from "labels/copies". Names of fields that could not be read are collected in damaged.
  out.form = form_from_kept(
      [&kept](const std::string& name) { return kept.read(form_group + name); }, &damaged);
  // Store names become the labels shown to the user, and a label already listed is not added
  // twice.
  for (const std::string& name : damaged)
    if (const char16_t* label = form_field(name))
      if (std::u16string named = messages::field_name(label);
          std::find(out.unreadable.begin(), out.unreadable.end(), named) == out.unreadable.end())
        out.unreadable.push_back(std::move(named));
  return out;
}

bool keep_form(settings_port& kept, const label_form& form) {
  bool written = true;
  for (const auto& [name, value] : kept_fields(form))
    written = kept.write(form_group + name, value) && written;
  return written;
}

calibration_reading read_calibration(const settings_port& kept, const std::string& printer) {
  calibration_reading out;
  // Without a printer name there is no key to look under, so the result is the default shift with
  // nothing reported.
  if (printer.empty())
    return out;
  if (const std::optional<std::u16string> v = kept.read(calibration_group + printer)) {
    if (const std::optional<calibration> c = calibration_of_text(*v))
      out.shift = *c;
    else
      out.unreadable = true;
  }
  return out;
}

// Each printer has an entry under its own name, so keeping one shift leaves those of other
// printers alone. The text written here must stay readable by calibration_of_text, which
// read_calibration relies on.
bool keep_calibration(settings_port& kept, const std::string& printer, const calibration& shift) {
  return kept.write(calibration_group + printer, calibration_text(shift));
}

} // namespace kept_settings
