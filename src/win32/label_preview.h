#pragma once

#include "model/label_pages.h"
#include "model/label_template.h"

#include <optional>
#include <windows.h>

// The labels dialog's preview of a page, in a control of its own class: the
// sheet's paper with each label's outline, the labels already used on a
// part-used sheet shaded, and the symbols painted from the same shapes the
// PDF holds. A click on a label tells the dialog (WM_COMMAND with
// clicked_code) which one it was.
class label_preview {
public:
  static constexpr wchar_t class_name[] = L"QuendleLabelPreview";
  static constexpr WORD clicked_code = 1;
  // The class, registered once, for a dialog template to name.
  static void register_class();

  // Takes over the control the dialog made.
  explicit label_preview(HWND control);
  label_preview(const label_preview&) = delete;
  label_preview& operator=(const label_preview&) = delete;

  void show_page(const label_template& sheet, std::optional<label_page> page, int used);
  // The label last clicked, from 1.
  int clicked() const { return clicked_; }

private:
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void paint(HDC dc, const RECT& area) const;
  void click(int x, int y);

  HWND hwnd_;
  std::optional<label_template> sheet_;
  std::optional<label_page> page_;
  int used_ = 0;
  int clicked_ = 0;
};
