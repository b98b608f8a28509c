#include "formats/symbol_zpl.h"

#include <initializer_list>
#include <string>

namespace {

// A command and its numbers: "^BY3,2" and the like.
void command(std::string& out, const char* name, std::initializer_list<int> values) {
  out += name;
  const char* comma = "";
  for (int v : values) {
    out += comma;
    out += std::to_string(v);
    comma = ",";
  }
}

// ^FD data by ^FH's hex escapes: "^" and "~" start commands, and a control
// character would be lost; letters, digits and space stand as they are.
void hex_field(std::string& out, const std::u16string& text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  for (char16_t c : text) {
    const bool plain = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                       (c >= u'a' && c <= u'z') || c == u' ';
    if (plain) {
      out += char(c);
      continue;
    }
    const unsigned v = c < 0x80 ? unsigned(c) : unsigned(u'?');
    out += '_';
    out += digits[v >> 4];
    out += digits[v & 15];
  }
}

} // namespace

std::string label_zpl(const printer_label& l) {
  std::string out = "^XA\n";
  command(out, "^PW", {l.label.width});
  command(out, "\n^LL", {l.label.height});
  out += "\n^LH0,0\n";
  // A blank label keeps its place on the roll.
  if (l.data.empty())
    return out + "^XZ\n";
  command(out, "^FO", {l.bars_left, l.bars_top});
  command(out, "^BY", {l.narrow, l.ratio_tenths / 10});
  command(out, ".", {l.ratio_tenths % 10, l.bar_height});
  command(out, "^B3N,N,", {l.bar_height});
  out += l.printer_caption ? ",Y,N^FD" : ",N,N^FD";
  // Code 39's own characters (digits, capitals, space and - . $ / + %)
  // need no escape.
  for (char16_t c : l.data)
    out += char(c);
  out += "^FS\n";
  if (!l.caption_text.empty()) {
    command(out, "^FO", {l.bars_left, l.caption_top});
    command(out, "^FB", {l.bars_width, 1, 0});
    command(out, ",C^A0N,", {l.caption_size, l.caption_size});
    out += "^FH^FD";
    hex_field(out, l.caption_text);
    out += "^FS\n";
  }
  out += "^XZ\n";
  return out;
}
