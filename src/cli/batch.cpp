#include "cli/batch.h"

#include "formats/symbol_pdf.h"
#include "messages/messages.h"
#include "model/layout.h"

#include <algorithm>

namespace batch {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool decode_utf8(std::string_view in, std::u16string& out) {
  out.clear();
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const unsigned char b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      out += char16_t(b);
      ++i;
      continue;
    }
    int extra;
    char32_t c, least;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, c = b & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (in.size() - i <= std::size_t(extra))
      return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char t = static_cast<unsigned char>(in[i + k]);
      if ((t & 0xC0) != 0x80)
        return false;
      c = (c << 6) | (t & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10));
      out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      out += char16_t(c);
    }
    i += extra + 1;
  }
  return true;
}

std::size_t code_points(const std::u16string& s) {
  return std::size_t(
      std::count_if(s.begin(), s.end(), [](char16_t u) { return u < 0xDC00 || u > 0xDFFF; }));
}

// "*" + text + "*", each character 13 narrow widths with its gap, the last
// gap in the quiet zone.
std::size_t data_characters(const symbol_drawing& symbol) {
  const int bars = symbol.width - 2 * layout::quiet_zone + code39::narrow_width;
  return std::size_t(bars / code39::character_width - 2);
}

} // namespace

std::vector<list_line> read_list(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    bytes.remove_prefix(3);
  std::vector<list_line> lines;
  std::size_t number = 0;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    list_line l{++number, {}, true};
    if (!decode_utf8(line, l.text)) {
      l.text.clear();
      l.utf8 = false;
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

bool has_line_number(const std::u16string& pattern) {
  return pattern.find(u"{n}") != std::u16string::npos;
}

std::u16string file_name(const std::u16string& pattern, std::size_t line) {
  const std::string digits = std::to_string(line);
  const std::u16string number(digits.begin(), digits.end());
  std::u16string out;
  std::size_t from = 0;
  for (std::size_t at; (at = pattern.find(u"{n}", from)) != std::u16string::npos; from = at + 3) {
    out.append(pattern, from, at - from);
    out += number;
  }
  out.append(pattern, from);
  return out;
}

std::u16string symbol_for_export(const std::u16string& text, const code39::upper_caser& toupper,
                                 symbol_drawing& symbol, const symbol_options& options) {
  symbol = {};
  // Decided before drawing: a line of a million characters costs nothing.
  const std::size_t typed = code_points(text);
  if (typed > bounds::max_characters)
    return messages::too_long(typed, bounds::max_characters);
  symbol = symbol_of(text, toupper, options);
  if (!symbol.outcome.drawn())
    return messages::refused_in_line(symbol.outcome);
  // Upper-casing may lengthen a text ("ß" becomes "SS").
  const std::size_t carried = data_characters(symbol) - (options.check_character ? 1 : 0);
  if (carried > bounds::max_characters) {
    symbol = {};
    return messages::too_long(carried, bounds::max_characters);
  }
  return {};
}

print_drawing drawing_for_print(const std::u16string& text, const code39::upper_caser& toupper,
                                const symbol_options& options) {
  print_drawing out;
  symbol_drawing symbol;
  out.problem = symbol_for_export(text, toupper, symbol, options);
  if (out.problem.empty())
    draw_with_options(out.whole, text, toupper, options);
  return out;
}

int export_text(const std::u16string& text, const code39::upper_caser& toupper,
                const symbol_writer& write, const message_sink& say,
                const symbol_options& options) {
  symbol_drawing symbol;
  std::u16string problem = symbol_for_export(text, toupper, symbol, options);
  if (problem.empty())
    problem = write(symbol, 0);
  if (problem.empty())
    return exit_written;
  say(messages::on_command_line(problem));
  return exit_failed;
}

int run_batch(const std::vector<list_line>& lines, const code39::upper_caser& toupper,
              const symbol_writer& write, const message_sink& say, const symbol_options& options) {
  int status = exit_written;
  symbol_drawing symbol;
  for (const list_line& line : lines) {
    std::u16string problem =
        line.utf8 ? symbol_for_export(line.text, toupper, symbol, options) : messages::not_utf8();
    if (problem.empty())
      problem = write(symbol, line.number);
    if (!problem.empty()) {
      say(messages::in_line(line.number, problem));
      status = exit_failed;
    }
  }
  return status;
}

int run_batch_into_pdf(const std::vector<list_line>& lines, const code39::upper_caser& toupper,
                       const bytes_writer& write, const message_sink& say,
                       const symbol_options& options) {
  symbol_pdf pdf;
  const auto add = [&pdf](const symbol_drawing& symbol, std::size_t) {
    pdf.add_page(symbol);
    return std::u16string();
  };
  int status = run_batch(lines, toupper, add, say, options);
  if (pdf.pages() == 0)
    return status;
  if (const std::u16string problem = write(pdf.finish()); !problem.empty()) {
    say(messages::on_command_line(problem));
    status = exit_failed;
  }
  return status;
}

} // namespace batch
