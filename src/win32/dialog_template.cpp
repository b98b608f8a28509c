/*
 * Builds a dialog template as a growing run of bytes. header starts it afresh and so comes first,
 * the item calls append controls, and get fills in their count and copies the bytes to aligned
 * storage. The pointer get returns belongs to this object and holds until the next get.
 */
#include "win32/dialog_template.h"

#include <cstring>

void dialog_template::header(DWORD style, short cx, short cy, const char16_t* title, int) {
  bytes_.clear();
  items_ = 0;
  DLGTEMPLATE t{};
  // DS_SETFONT announces the point size and face name written last; without it they would be read
  // as the first control.
  t.style = style | DS_SETFONT;
  t.cx = cx;
  t.cy = cy;
  raw(&t, sizeof t);
  word(0); // no menu
  word(0); // the standard class
  text(title);
  word(8);
  text(u"MS Shell Dlg");
}

void dialog_template::begin_item(DWORD style, short x, short y, short cx, short cy, WORD id) {
  // A control starts on a DWORD boundary: 70 bytes are padded to 72.
  while (bytes_.size() % 4)
    bytes_.push_back(0);
  DLGITEMTEMPLATE t{};
  t.style = style | WS_CHILD | WS_VISIBLE;
  t.x = x;
  t.y = y;
  t.cx = cx;
  t.cy = cy;
  t.id = id;
  raw(&t, sizeof t);
  ++items_;
}

void dialog_template::item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls,
                           const char16_t* title) {
  begin_item(style, x, y, cx, cy, id);
  // 0xFFFF says that a class number follows, not a name.
  word(0xFFFF);
  word(cls);
  text(title);
  word(0); // no creation data
}

void dialog_template::item(DWORD style, short x, short y, short cx, short cy, WORD id,
                           const char16_t* cls, const char16_t* title) {
  begin_item(style, x, y, cx, cy, id);
  text(cls);
  text(title);
  word(0);
}

const DLGTEMPLATE* dialog_template::get() {
  DLGTEMPLATE t;
  std::memcpy(&t, bytes_.data(), sizeof t);
  t.cdit = items_;
  std::memcpy(bytes_.data(), &t, sizeof t);
  aligned_.assign((bytes_.size() + 3) / 4, 0);
  std::memcpy(aligned_.data(), bytes_.data(), bytes_.size());
  return reinterpret_cast<const DLGTEMPLATE*>(aligned_.data());
}

void dialog_template::raw(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  bytes_.insert(bytes_.end(), b, b + n);
}

void dialog_template::text(const char16_t* s) {
  // The closing zero is written too, so an empty title is one zero word.
  do
    word(static_cast<WORD>(*s));
  while (*s++);
}
