#include "cli/command_request.h"

#include "formats/symbol_bitmap.h"
#include "messages/messages.h"

std::optional<int> whole_number(const std::u16string& s, int least, int most) {
  if (s.empty() || s.size() > 9)
    return std::nullopt;
  int v = 0;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9')
      return std::nullopt;
    v = v * 10 + (c - u'0');
  }
  if (v < least || v > most)
    return std::nullopt;
  return v;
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
  if (!r.print && !r.export_to)
    return fail(messages::option_needs(u"--dpi", u"--export"));
  if (r.batch ? !r.texts.empty() : r.texts.size() > 1)
    return fail(messages::too_many_texts());
  if (!r.batch && r.texts.empty())
    return fail(messages::missing_text());

  if (r.print) {
    if (r.copies) {
      const std::optional<int> n = whole_number(*r.copies, 1, 999);
      if (!n)
        return fail(messages::bad_number(u"--copies", *r.copies, 1, 999));
      plan.copies = *n;
    }
    return plan;
  }

  plan.dpi = bounds::default_dpi;
  if (r.dpi) {
    const std::optional<int> n = whole_number(*r.dpi, bounds::min_dpi, bounds::max_dpi);
    if (!n)
      return fail(messages::bad_number(u"--dpi", *r.dpi, bounds::min_dpi, bounds::max_dpi));
    plan.dpi = *n;
  }
  plan.format = format_of(*r.export_to);
  if (plan.format == file_format::unknown || (plan.format == file_format::emf && !writes_emf))
    return fail(messages::unknown_format(*r.export_to, formats));
  if (r.batch && !batch::has_line_number(*r.export_to) && plan.format != file_format::pdf)
    return fail(messages::pattern_without_number(*r.export_to));
  return plan;
}
