#include "cli/command_request.h"

#include "cli/batch.h"
#include "messages/messages.h"
#include "model/bounds.h"
#include "model/utf8.h"
#include "model/whole_number.h"

namespace {

std::u16string wide(const std::string& s) { return utf8::shown(s); }

bool is_option(const std::string& a) { return a.size() >= 2 && a[0] == '-'; }

// The options that take a value, and where it goes.
std::optional<std::string>* value_of(command_request& r, const std::string& name) {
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
  return nullptr;
}

} // namespace

bool wants_command_line(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (is_option(a) || a == "/?")
      return true;
  return false;
}

std::u16string parse_command(const std::vector<std::string>& args, command_request& r) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      r.texts.insert(r.texts.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
      break;
    }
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
    if (name[1] != '-')
      name.insert(0, 1, '-');
    if (std::optional<std::string>* slot = value_of(r, name)) {
      if (*slot)
        return messages::option_repeated(wide(a.substr(0, eq)));
      if (eq != std::string::npos)
        *slot = a.substr(eq + 1);
      else if (i + 1 < args.size())
        *slot = args[++i];
      else
        return messages::missing_value(wide(a));
      continue;
    }
    if (eq != std::string::npos)
      return messages::unknown_option(wide(a));
    if (name == "--help")
      r.help = true;
    else if (name == "--version")
      r.version = true;
    else if (name == "--print")
      r.print = true;
    else if (name == "--check")
      r.symbol.check_character = true;
    else if (name == "--hri")
      r.symbol.caption = true;
    else if (name == "--full-ascii")
      r.symbol.full_ascii = true;
    else
      return messages::unknown_option(wide(a));
  }
  return {};
}

command_plan check_request(const command_request& r, bool writes_emf,
                           const std::u16string& formats) {
  command_plan plan;
  const auto fail = [&plan](std::u16string what) {
    plan.problem = std::move(what);
    return plan;
  };
  if (r.print && (r.export_to || r.batch || r.dpi))
    return fail(messages::options_conflict());
  if (!r.print && (r.printer || r.copies))
    return fail(messages::option_needs(r.printer ? u"--printer" : u"--copies", u"--print"));
  if (r.batch && !r.export_to)
    return fail(messages::option_needs(u"--batch", u"--export SCHEMA"));
  if (r.jobs && !r.batch)
    return fail(messages::option_needs(u"--jobs", u"--batch"));
  if (!r.print && !r.export_to)
    return fail(r.dpi ? messages::option_needs(u"--dpi", u"--export") : messages::missing_action());
  if (r.batch ? !r.texts.empty() : r.texts.size() > 1)
    return fail(messages::too_many_texts());
  if (!r.batch && r.texts.empty())
    return fail(messages::missing_text());

  plan.symbol = r.symbol;
  if (r.ratio) {
    const std::optional<int> tenths = ratio_from_text(wide(*r.ratio));
    if (!tenths)
      return fail(messages::bad_ratio(wide(*r.ratio)));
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

  plan.dpi = bounds::default_dpi;
  if (r.dpi) {
    const std::optional<int> n = whole_number(*r.dpi, bounds::min_dpi, bounds::max_dpi);
    if (!n)
      return fail(messages::bad_number(u"--dpi", wide(*r.dpi), bounds::min_dpi, bounds::max_dpi));
    plan.dpi = *n;
  }
  if (r.jobs) {
    constexpr int most_jobs = 256;
    const std::optional<int> n = whole_number(*r.jobs, 1, most_jobs);
    if (!n)
      return fail(messages::bad_number(u"--jobs", wide(*r.jobs), 1, most_jobs));
    plan.jobs = *n;
  }
  const std::u16string target = wide(*r.export_to);
  plan.format = format_of(target);
  if (plan.format == file_format::unknown || (plan.format == file_format::emf && !writes_emf))
    return fail(messages::unknown_format(target, formats));
  if (r.batch && !batch::has_line_number(*r.export_to) && plan.format != file_format::pdf)
    return fail(messages::pattern_without_number(target));
  return plan;
}
