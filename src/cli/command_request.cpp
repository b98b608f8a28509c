/*
 * Turns the program's arguments into a plan it can carry out, in two passes. parse_command sorts
 * the arguments into a command_request, keeping values as the text typed; check_request then
 * refuses combinations that do not go together and converts the values into a command_plan,
 * handing --verify and --sheet requests to checks of their own. The first slip found ends either
 * pass: parse_command returns its message, while check_request leaves it in plan.problem. The
 * helpers that fill part of a plan return a message as well, empty when all went well.
 */
#include "cli/command_request.h"

#include "cli/batch.h"
#include "messages/label_messages.h"
#include "messages/messages.h"
#include "messages/verify_messages.h"
#include "model/bounds.h"
#include "model/builtin_templates.h"
#include "model/custom_sheet.h"
#include "model/millimetres.h"
#include "model/table_labels.h"
#include "model/typed_number.h"
#include "model/utf8.h"
#include "model/whole_number.h"

#include <cmath>
#include <utility>

namespace {

// For names and values shown in messages or matched against known names. It has no way to report
// bad bytes, so text that ends in a symbol is decoded separately, as series_of_request does.
std::u16string wide(const std::string& s) { return utf8::shown(s); }

// A lone "-" is no option, so it can stand as a value or a text.
bool is_option(const std::string& a) { return a.size() >= 2 && a[0] == '-'; }

// The options that take a value, and where it goes.
std::optional<std::string>* value_of(command_request& r, const std::string& name) {
  // Names arrive here in their two-dash form. The pointer leads into r, and parse_command takes a
  // filled slot as the sign of a repeated option. An option added here also needs its place in the
  // checks below, which list by name what goes with what.
  if (name == "--export")
    return &r.export_to;
  if (name == "--batch")
    return &r.batch;
  if (name == "--printer")
    return &r.printer;
  if (name == "--dpi")
    return &r.dpi;
  if (name == "--copies")
    return &r.copies;
  if (name == "--ratio")
    return &r.ratio;
  if (name == "--reduce")
    return &r.reduce;
  if (name == "--jobs")
    return &r.jobs;
  if (name == "--sheet")
    return &r.sheet;
  if (name == "--start")
    return &r.start;
  if (name == "--x")
    return &r.x;
  if (name == "--height")
    return &r.height;
  if (name == "--series")
    return &r.series;
  if (name == "--count")
    return &r.count;
  if (name == "--step")
    return &r.step;
  if (name == "--offset")
    return &r.offset;
  if (name == "--csv")
    return &r.csv;
  if (name == "--code")
    return &r.code;
  if (name == "--verify")
    return &r.verify;
  if (name == "--expect")
    return &r.expect;
  if (name == "--white")
    return &r.white;
  // Not an error yet: parse_command goes on to try --line and the flags.
  return nullptr;
}

// --series PATTERN --count N [--step S]: the series, or why not.
std::u16string series_of_request(const command_request& r, command_plan& plan) {
  // Needs both r.series and r.count, which are dereferenced unchecked; check_request refuses
  // --series without --count before either call is reached.
  series_request asked;
  std::u16string pattern;
  if (!utf8::decode(*r.series, pattern))
    return messages::argument_not_utf8(wide(*r.series));
  asked.pattern = pattern;
  // Zero passes this range, although the message names 1 as the least, so a count of 0 goes on to
  // make_series and its answer decides.
  const std::optional<int> count = whole_number(*r.count, 0, label_request_bounds::most_labels);
  if (!count)
    return messages::bad_number(u"--count", wide(*r.count), 1, label_request_bounds::most_labels);
  asked.count = std::size_t(*count);
  // Without --step the request keeps the step series_request starts with.
  if (r.step) {
    const std::optional<long long> step = typed_integer(*r.step);
    if (!step)
      return messages::bad_step(wide(*r.step));
    asked.step = *step;
  }
  series_result made = make_series(asked);
  if (!made.series)
    return messages::series_refused(pattern, made);
  plan.series = std::move(made.series);
  return {};
}

// "X,Y" in millimetres, a point for decimals; "X;Y" takes a comma too.
std::optional<calibration> offset_of(const std::string& value) {
  // A semicolon wins over a comma as the separator: "1.5,-2" splits at the comma into 1.5 and -2,
  // while "1,5;-2" splits at the semicolon and leaves "1,5" whole for the number parser.
  const std::size_t semicolon = value.find(';');
  const std::size_t at = semicolon != std::string::npos ? semicolon : value.find(',');
  if (at == std::string::npos)
    return std::nullopt;
  const std::string x = value.substr(0, at), y = value.substr(at + 1);
  // With commas alone, a second one makes the split ambiguous: "1,5,2" could be 1 and 5.2 or 1.5
  // and 2, so it is refused and not guessed.
  if (semicolon == std::string::npos &&
      (x.find(',') != std::string::npos || y.find(',') != std::string::npos))
    return std::nullopt;
  const std::optional<double> mx = typed_millimetres(x, true), my = typed_millimetres(y, true);
  // The limit holds in both directions and is itself allowed.
  if (!mx || !my || std::abs(*mx) > calibration_bounds::most_mm ||
      std::abs(*my) > calibration_bounds::most_mm)
    return std::nullopt;
  return calibration{*mx, *my};
}

// A ZPL file's resolution, a label printer's own: 203 dpi unless told.
std::u16string zpl_dpi_of(const command_request& r, command_plan& plan) {
  plan.dpi = 203;
  if (r.dpi) {
    // The range alone would let 400 through, so the three resolutions accepted are then compared
    // one by one.
    const std::optional<int> n = whole_number(*r.dpi, 203, 600);
    if (!n || (*n != 203 && *n != 300 && *n != 600))
      return messages::bad_zpl_dpi(wide(*r.dpi));
    plan.dpi = *n;
  }
  return {};
}

// The sheet --sheet names, built in or the user's own; why not, or empty.
std::u16string sheet_of(const std::string& named, command_plan& plan) {
  const std::u16string name = wide(named);
  // Built-in names are tried first. Only a name with a colon is then read as a sheet of the user's
  // own, so a misspelt built-in name is reported as unknown and not as a malformed description.
  if (std::optional<label_template> builtin = find_template(named)) {
    plan.sheet = std::move(builtin);
    return {};
  }
  if (named.find(':') == std::string::npos)
    return messages::unknown_sheet(name);
  const custom_sheet own = parse_custom_sheet(name);
  if (!own.sheet)
    return messages::custom_sheet_refused(name, own);
  plan.sheet = own.sheet;
  return {};
}

// "GREY/PERCENT" or "GREY": a known white as the scan shows it.
bool white_of(const std::string& value, grading_options& grading) {
  // "200/85" gives a grey of 200 and 85 percent; "200" has no slash, so substr takes it whole and
  // the percentage stays 100. typed_millimetres serves here only as a reader of decimals, neither
  // number being a length.
  const std::size_t slash = value.find('/');
  const std::optional<double> grey = typed_millimetres(value.substr(0, slash));
  std::optional<double> percent = 100.0;
  if (slash != std::string::npos)
    percent = typed_millimetres(value.substr(slash + 1));
  // Both numbers must be above zero, and grading is written only once both have passed, so a
  // refused value leaves it untouched.
  if (!grey || !percent || *grey <= 0 || *grey > 65535 || *percent <= 0 || *percent > 100)
    return false;
  grading.white_grey = *grey;
  grading.white_reflectance = *percent;
  return true;
}

// The checks of --verify: the options it takes, and theirs.
command_plan check_verify_request(const command_request& r, command_plan plan) {
  // Returns a copy of the plan as filled so far, so a refused plan may hold some settings already:
  // problem has to be looked at before anything else in it.
  const auto fail = [&plan](std::u16string what) {
    plan.problem = std::move(what);
    return plan;
  };
  // The option named is the first given in the order of this list, not in the order typed.
  for (const auto& [given, option] :
       {std::pair{r.print, u"--print"}, std::pair{bool(r.export_to), u"--export"},
        std::pair{bool(r.batch), u"--batch"}, std::pair{bool(r.printer), u"--printer"},
        std::pair{bool(r.copies), u"--copies"}, std::pair{bool(r.ratio), u"--ratio"},
        std::pair{bool(r.reduce), u"--reduce"}, std::pair{bool(r.jobs), u"--jobs"},
        std::pair{bool(r.start), u"--start"}, std::pair{bool(r.x), u"--x"},
        std::pair{bool(r.height), u"--height"}, std::pair{bool(r.series), u"--series"},
        std::pair{bool(r.count), u"--count"}, std::pair{bool(r.step), u"--step"},
        std::pair{bool(r.offset), u"--offset"}, std::pair{r.symbol.caption, u"--hri"},
        std::pair{r.symbol.full_ascii, u"--full-ascii"}, std::pair{r.sheets, u"--sheets"}})
    if (given)
      return fail(messages::option_not_with_verify(option));
  if (!r.texts.empty())
    return fail(messages::too_many_texts());
  // Either a sheet or an expected text can be given, not both. The sheet goes through sheet_of
  // alone, without the test for the printer's own roll that check_sheet_request makes.
  if (r.sheet) {
    if (r.expect)
      return fail(messages::option_not_with_sheet(u"--expect"));
    if (std::u16string why = sheet_of(*r.sheet, plan); !why.empty())
      return fail(std::move(why));
  }
  if (r.dpi) {
    const std::optional<int> n =
        whole_number(*r.dpi, verify_bounds::min_dpi, verify_bounds::max_dpi);
    if (!n)
      return fail(messages::bad_number(u"--dpi", wide(*r.dpi), verify_bounds::min_dpi,
                                       verify_bounds::max_dpi));
    plan.dpi = *n;
  }
  if (r.white && !white_of(*r.white, plan.grading))
    return fail(messages::bad_white(wide(*r.white)));
  // Of the symbol flags, --check is the one that has a meaning for grading; --hri and --full-ascii
  // were refused above.
  plan.grading.check_character = r.symbol.check_character;
  return plan;
}

// The checks of --sheet, after those every request has.
command_plan check_sheet_request(const command_request& r, command_plan plan) {
  const auto fail = [&plan](std::u16string what) {
    plan.problem = std::move(what);
    return plan;
  };
  // The printer's own roll is tested before the named sheets, and is accepted only with --print.
  // Its flag is kept because the bar height and the fit cannot be settled here for it.
  const bool printer_roll_asked = is_printer_roll(wide(*r.sheet));
  if (printer_roll_asked) {
    if (!r.print)
      return fail(messages::roll_needs_printer());
    plan.sheet = printer_roll();
  } else if (std::u16string why = sheet_of(*r.sheet, plan); !why.empty()) {
    return fail(std::move(why));
  }

  if (r.print && r.export_to)
    return fail(messages::options_conflict());
  if (!r.print && !r.export_to)
    return fail(messages::sheet_needs_action());
  // Worked out before --dpi is judged, because a ZPL file for a roll is the one sheet output that
  // takes a resolution. A PDF or a printed sheet given --dpi is refused.
  const bool zpl_roll =
      plan.sheet->roll && r.export_to && format_of(wide(*r.export_to)) == file_format::zpl;
  if (r.dpi && !zpl_roll)
    return fail(messages::option_not_with_sheet(u"--dpi"));
  // When both are given without --print, the message names --printer.
  if (!r.print && (r.printer || r.offset))
    return fail(messages::option_needs(r.printer ? u"--printer" : u"--offset", u"--print"));
  // Where the sheet goes, for labels and the test page alike.
  const auto target = [&]() -> std::u16string {
    if (r.export_to) {
      const std::u16string file = wide(*r.export_to);
      plan.format = format_of(file);
      // Tested before the general refusal below, so a ZPL file for a sheet that is not a roll gets
      // the message that says what it lacks.
      if (plan.format == file_format::zpl && !plan.sheet->roll)
        return messages::zpl_needs_roll(file);
      // A PDF passes for any sheet. ZPL passes only for labels on a roll, so a test page has to be
      // a PDF when it goes to a file.
      if (plan.format != file_format::pdf && !(zpl_roll && !r.test_page))
        return messages::sheet_export_not_pdf(file);
      if (plan.format == file_format::zpl)
        if (std::u16string why = zpl_dpi_of(r, plan); !why.empty())
          return why;
    }
    if (r.offset) {
      const std::optional<calibration> shift = offset_of(*r.offset);
      if (!shift)
        return messages::bad_offset(wide(*r.offset));
      plan.offset = *shift;
    }
    return {};
  };
  // Leaves before a source of labels is asked for and before the look is filled in, as a test page
  // uses neither.
  if (r.test_page) {
    // The sheet's outlines and scales alone: nothing goes on the labels.
    if (r.batch || r.series || r.copies || !r.texts.empty() || r.start || r.x || r.height ||
        r.symbol.caption || r.symbol.check_character || r.symbol.full_ascii)
      return fail(messages::test_page_alone());
    if (std::u16string why = target(); !why.empty())
      return fail(std::move(why));
    return plan;
  }
  // Exactly one source must say what goes on the labels. --copies counts as one, since it repeats
  // a single text: --batch with --csv makes 2 and is a conflict, none at all makes 0 and has its
  // own message.
  const int sources =
      int(bool(r.batch)) + int(bool(r.series)) + int(bool(r.copies)) + int(bool(r.csv));
  if (sources == 0)
    return fail(messages::sheet_needs_source());
  if (sources > 1)
    return fail(messages::label_sources_conflict());
  if (r.copies) {
    if (r.texts.empty())
      return fail(messages::missing_text());
    if (r.texts.size() > 1)
      return fail(messages::too_many_texts());
    const std::optional<int> n = whole_number(*r.copies, 1, label_request_bounds::most_labels);
    if (!n)
      return fail(
          messages::bad_number(u"--copies", wide(*r.copies), 1, label_request_bounds::most_labels));
    // On a sheet --copies is the number of labels carrying the text, so it goes to label_copies
    // with the bound for labels. plan.copies, set in check_request, counts printed copies of a
    // page and stops at 999.
    plan.label_copies = std::size_t(*n);
  } else if (!r.texts.empty()) {
    return fail(messages::too_many_texts());
  }
  // Has to come before the look is checked: for a ZPL roll this call sets plan.dpi, from which the
  // medium below is made.
  if (r.export_to)
    if (std::u16string why = target(); !why.empty())
      return fail(std::move(why));

  // A reference into plan, so plan.sheet must not be assigned again below.
  const label_template& sheet = *plan.sheet;
  if (r.start) {
    const std::optional<int> k = whole_number(*r.start, 1, sheet.labels());
    if (!k)
      return fail(messages::bad_number(u"--start", wide(*r.start), 1, sheet.labels()));
    plan.start = *k;
  }
  // The options, the number of text lines and --x are filled in first because default_bar_height
  // reads them from the look.
  plan.look.options = r.symbol;
  plan.look.text_lines = int(r.lines.size());
  if (r.x) {
    const std::optional<double> mm = typed_millimetres(*r.x);
    if (!mm)
      return fail(messages::bad_millimetres(u"--x", wide(*r.x)));
    plan.look.x = millimetres::to_twips(*mm);
  }
  if (r.height) {
    const std::optional<double> mm = typed_millimetres(*r.height);
    if (!mm)
      return fail(
          messages::bad_millimetres(u"--height", wide(*r.height), messages::height_example));
    // Lengths are kept in twips, 1440 to the inch: 12.7 mm, half an inch, comes to 720.
    plan.look.bar_height = millimetres::to_twips(*mm);
  } else if (!printer_roll_asked) {
    // Only for a sheet whose size is known here; for the printer's roll without --height, the look
    // keeps the bar height it started with.
    plan.look.bar_height = default_bar_height(sheet, plan.look);
  }
  // The printer's roll is checked against its label when the job finds it:
  // a symbol that does not fit leaves its label blank, named.
  const label_medium medium =
      zpl_roll ? label_medium::printer(plan.dpi, plan.dpi) : label_medium::pdf();
  if (!printer_roll_asked)
    if (const look_problem p = check_look(sheet, plan.look, medium); p != look_problem::none)
      return fail(messages::look_refused(p, sheet, plan.look));
  // Never a second call: an offset needs --print, which excludes --export, so target either ran
  // above for the file or runs here for the offset.
  if (r.offset)
    if (std::u16string why = target(); !why.empty())
      return fail(std::move(why));
  // Made last, so a sheet or look that cannot work is reported before a fault in the pattern.
  if (r.series)
    if (std::u16string why = series_of_request(r, plan); !why.empty())
      return fail(std::move(why));
  return plan;
}

} // namespace

// A single option anywhere is enough, and "--" alone counts as one. Plain texts and a lone "-" do
// not.
bool wants_command_line(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (is_option(a) || a == "/?")
      return true;
  return false;
}

std::u16string parse_command(const std::vector<std::string>& args, command_request& r) {
  // r is filled as the arguments are read, so after a message it holds those before the slip.
  // --help does not end the loop: a later mistake is still returned.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // Everything after "--" is text as it stands, which is how a text such as "-5" can be given.
      r.texts.insert(r.texts.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
      break;
    }
    // These short forms, like -v below, are matched as typed: "/?" would otherwise pass for a
    // text, and "-h" would become "--h", which no table holds.
    if (a == "/?" || a == "-h" || a == "-?") {
      r.help = true;
      continue;
    }
    if (a == "-v") {
      r.version = true;
      continue;
    }
    if (!is_option(a)) {
      r.texts.push_back(a);
      continue;
    }
    const std::size_t eq = a.find('=');
    // "-export" is "--export", as Qt's parser read it; what the user typed
    // is what a message names.
    std::string name = a.substr(0, eq);
    // For "-=5" the name is just "-", and name[1] reads the terminating null that std::string
    // guarantees there. The name becomes "--" and ends as an unknown option.
    if (name[1] != '-')
      name.insert(0, 1, '-');
    // An option's value: after its "=", else the next argument.
    const auto value = [&]() -> std::optional<std::string> {
      // "--export=" gives an empty value, which still counts as given. Without "=", the next
      // argument is taken whatever it starts with, so "--step -1" works, but "--printer --print"
      // takes "--print" as the printer. Taking it moves i on, so this may be called only once for
      // an option.
      if (eq != std::string::npos)
        return a.substr(eq + 1);
      if (i + 1 < args.size())
        return args[++i];
      return std::nullopt;
    };
    if (std::optional<std::string>* slot = value_of(r, name)) {
      // Looked at before value() is called, since that call would use up another argument.
      if (*slot)
        return messages::option_repeated(wide(a.substr(0, eq)));
      if (!(*slot = value()))
        return messages::missing_value(wide(a));
      continue;
    }
    // The one option with a value that may be repeated. Its values gather in the order typed, up
    // to the bound, so it has no slot in value_of.
    if (name == "--line") {
      if (r.lines.size() == table_bounds::most_lines)
        return messages::too_many_lines(table_bounds::most_lines);
      std::optional<std::string> line = value();
      if (!line)
        return messages::missing_value(wide(a));
      r.lines.push_back(std::move(*line));
      continue;
    }
    // Options that take a value have been dealt with by now, so "--print=1" is refused here and
    // not read as a plain --print.
    if (eq != std::string::npos)
      return messages::unknown_option(wide(a));
    bool* flag = name == "--help"         ? &r.help
                 : name == "--version"    ? &r.version
                 : name == "--print"      ? &r.print
                 : name == "--check"      ? &r.symbol.check_character
                 : name == "--hri"        ? &r.symbol.caption
                 : name == "--full-ascii" ? &r.symbol.full_ascii
                 : name == "--sheets"     ? &r.sheets
                 : name == "--test-page"  ? &r.test_page
                 : name == "--json"       ? &r.json
                                          : nullptr;
    if (!flag)
      return messages::unknown_option(wide(a));
    // A flag given twice is as much a slip as a value given twice.
    if (*flag && name != "--help" && name != "--version")
      return messages::option_repeated(wide(a));
    *flag = true;
  }
  return {};
}

// The order of the checks decides which message a request with several slips gets, and later steps
// rely on earlier ones when they dereference a value. r.help and r.version are not looked at: a
// request with --help alone would be refused for its missing action, so the caller has to act on
// them first.
command_plan check_request(const command_request& r, bool writes_emf,
                           const std::u16string& formats) {
  command_plan plan;
  const auto fail = [&plan](std::u16string what) {
    plan.problem = std::move(what);
    return plan;
  };
  if (r.verify)
    return check_verify_request(r, plan);
  for (const auto& [given, option] :
       {std::pair{bool(r.expect), u"--expect"}, std::pair{bool(r.white), u"--white"},
        std::pair{r.json, u"--json"}})
    if (given)
      return fail(messages::option_needs(option, u"--verify"));
  if (r.sheets) {
    const bool alone = !r.print && !r.export_to && !r.batch && !r.printer && !r.dpi && !r.copies &&
                       r.texts.empty() && !r.symbol.caption && !r.symbol.check_character &&
                       !r.sheet && !r.start && !r.x && !r.height && !r.series && !r.count &&
                       !r.step && !r.offset && !r.test_page && !r.csv && !r.code && r.lines.empty();
    return alone ? plan : fail(messages::sheets_alone());
  }
  if (r.test_page && !r.sheet)
    return fail(messages::option_needs(u"--test-page", u"--sheet"));
  // Past the branch to check_sheet_request these four are therefore known to be absent.
  if (!r.sheet)
    for (const auto& [given, option] :
         {std::pair{bool(r.start), u"--start"}, std::pair{bool(r.x), u"--x"},
          std::pair{bool(r.height), u"--height"}, std::pair{bool(r.offset), u"--offset"}})
      if (given)
        return fail(messages::option_needs(option, u"--sheet"));
  if (!r.series && (r.count || r.step))
    return fail(messages::option_needs(r.count ? u"--count" : u"--step", u"--series"));
  if (r.series && !r.count)
    return fail(messages::option_needs(u"--series", u"--count N"));
  if (!r.csv && (r.code || !r.lines.empty()))
    return fail(messages::option_needs(r.code ? u"--code" : u"--line", u"--csv"));
  // --line needs a sheet as well as a table, while --code is also accepted for a table exported to
  // separate files.
  if (!r.sheet && !r.lines.empty())
    return fail(messages::option_needs(u"--line", u"--sheet"));
  if (r.sheet)
    return check_sheet_request(r, plan);
  // --copies is not counted here as it is for a sheet: without one it only says how often a page
  // is printed.
  if (int(bool(r.series)) + int(bool(r.batch)) + int(bool(r.csv)) > 1)
    return fail(messages::label_sources_conflict());

  const bool listed = r.batch || r.series || r.csv;
  // Plain printing takes one text and no resolution. Refusing lists here also means that --jobs,
  // which needs a list, cannot get past the checks below together with --print.
  if (r.print && (r.export_to || listed || r.dpi))
    return fail(messages::options_conflict());
  if (!r.print && (r.printer || r.copies))
    return fail(messages::option_needs(r.printer ? u"--printer" : u"--copies", u"--print"));
  if (listed && !r.export_to)
    return fail(messages::option_needs(r.batch ? u"--batch"
                                       : r.csv ? u"--csv"
                                               : u"--series",
                                       u"--export SCHEMA"));
  if (r.jobs && !listed)
    return fail(messages::option_needs(u"--jobs", u"--batch o --series"));
  // A resolution given alone suggests a file was meant, so the message asks for --export and not
  // for an action in general.
  if (!r.print && !r.export_to)
    return fail(r.dpi ? messages::option_needs(u"--dpi", u"--export") : messages::missing_action());
  // A list brings its own texts, so none may be typed beside it; without a list there must be
  // exactly one, and the next check catches none.
  if (listed ? !r.texts.empty() : r.texts.size() > 1)
    return fail(messages::too_many_texts());
  if (!listed && r.texts.empty())
    return fail(messages::missing_text());

  // Copied before --ratio and --reduce are read, as the copy would otherwise overwrite them.
  plan.symbol = r.symbol;
  if (r.ratio) {
    const std::optional<int> tenths = ratio_from_text(wide(*r.ratio));
    if (!tenths)
      return fail(messages::bad_ratio(wide(*r.ratio)));
    // Kept as a whole number of tenths: a ratio of 2.5 is 25.
    plan.symbol.ratio_tenths = *tenths;
  }
  if (r.reduce) {
    const std::optional<int> hundredths = reduction_from_text(wide(*r.reduce));
    if (!hundredths)
      return fail(messages::bad_reduction(wide(*r.reduce)));
    plan.symbol.reduction = *hundredths;
  }

  if (r.print) {
    if (r.copies) {
      const std::optional<int> n = whole_number(*r.copies, 1, 999);
      if (!n)
        return fail(messages::bad_number(u"--copies", wide(*r.copies), 1, 999));
      plan.copies = *n;
    }
    return plan;
  }

  // ZPL is set apart because its resolutions are three fixed values and its default differs. The
  // reduction must have been read by now; only one above zero is refused.
  if (format_of(wide(*r.export_to)) == file_format::zpl) {
    if (std::u16string why = zpl_dpi_of(r, plan); !why.empty())
      return fail(std::move(why));
    if (plan.symbol.reduction > 0)
      return fail(messages::zpl_without_reduction());
  } else {
    plan.dpi = bounds::default_dpi;
    if (r.dpi) {
      const std::optional<int> n = whole_number(*r.dpi, bounds::min_dpi, bounds::max_dpi);
      if (!n)
        return fail(messages::bad_number(u"--dpi", wide(*r.dpi), bounds::min_dpi, bounds::max_dpi));
      plan.dpi = *n;
    }
  }
  if (r.jobs) {
    constexpr int most_jobs = 256;
    const std::optional<int> n = whole_number(*r.jobs, 1, most_jobs);
    if (!n)
      return fail(messages::bad_number(u"--jobs", wide(*r.jobs), 1, most_jobs));
    // Without --jobs, plan.jobs keeps its initial value.
    plan.jobs = *n;
  }
  const std::u16string target = wide(*r.export_to);
  plan.format = format_of(target);
  // EMF is a known format but passes only where the platform writes it. This comes after the
  // resolution, so a request wrong in both is told of --dpi first.
  if (plan.format == file_format::unknown || (plan.format == file_format::emf && !writes_emf))
    return fail(messages::unknown_format(target, formats));
  // A table's pattern may name its fields instead: read with its header.
  if (listed && !r.csv && !batch::has_line_number(*r.export_to) && plan.format != file_format::pdf)
    return fail(messages::pattern_without_number(target));
  // Last here too, so an unknown format or a pattern without {n} is reported before the series is
  // made.
  if (r.series)
    if (std::u16string why = series_of_request(r, plan); !why.empty())
      return fail(std::move(why));
  return plan;
}
