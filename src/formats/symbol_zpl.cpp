#include "formats/symbol_zpl.h"

#include <string>

namespace {

std::string number(int n) { return std::to_string(n); }

// ^FD data by ^FH's hex escapes: "^" and "~" start commands, and a control
// character would be lost; letters, digits and space stand as they are.
std::string hex_field(const std::u16string& text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t c : text) {
    const bool plain = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                       (c >= u'a' && c <= u'z') || c == u' ';
    if (plain) {
      out += char(c);
    } else {
      const unsigned v = c < 0x80 ? unsigned(c) : unsigned(u'?');
      out += '_';
      out += digits[v >> 4];
      out += digits[v & 15];
    }
  }
  return out;
}

// Code 39's own characters (digits, capitals, space and - . $ / + %) need
// no escape.
std::string ascii(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text)
    out += char(c);
  return out;
}

} // namespace

std::string label_zpl(const printer_label& l) {
  std::string out =
      "^XA\n^PW" + number(l.label.width) + "\n^LL" + number(l.label.height) + "\n^LH0,0\n";
  // A blank label keeps its place on the roll.
  if (l.data.empty())
    return out + "^XZ\n";
  out += "^FO" + number(l.bars_left) + "," + number(l.bars_top);
  out += "^BY" + number(l.narrow) + "," + number(l.ratio_tenths / 10) + "." +
         number(l.ratio_tenths % 10) + "," + number(l.bar_height);
  out += "^B3N,N," + number(l.bar_height) + "," + (l.printer_caption ? "Y" : "N") + ",N";
  out += "^FD" + ascii(l.data) + "^FS\n";
  if (!l.caption_text.empty()) {
    out += "^FO" + number(l.bars_left) + "," + number(l.caption_top);
    out += "^FB" + number(l.bars_width) + ",1,0,C";
    out += "^A0N," + number(l.caption_size) + "," + number(l.caption_size);
    out += "^FH^FD" + hex_field(l.caption_text) + "^FS\n";
  }
  out += "^XZ\n";
  return out;
}
