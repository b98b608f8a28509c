#pragma once

#include <string>
#include <windows.h>

struct IAccPropServices;

// What Windows screen readers read of the window, through the standard MSAA
// proxies of oleacc: a window's name is its text, an EDIT takes its name
// from the static label just before it in z order (kept hidden here, the
// field has no visible label), and the picture's description is a dynamic
// annotation (IAccPropServices), which needs no accessible object of our own.
class picture_accessibility {
public:
  // Names the picture and announces it as an image.
  explicit picture_accessibility(HWND picture);
  ~picture_accessibility();
  picture_accessibility(const picture_accessibility&) = delete;
  picture_accessibility& operator=(const picture_accessibility&) = delete;

  // Sets the description and tells screen readers that it changed.
  void describe(const std::u16string& text);

private:
  HWND picture_;
  IAccPropServices* props_ = nullptr;
  bool com_ = false;
};

// A hidden static label; create it just before the control it names.
void hidden_label(HWND parent, const char16_t* text);
