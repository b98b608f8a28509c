/*
 * Gives the picture window a name, a graphic role and a description for screen readers. The
 * constructor sets the name as window text, opens COM and asks for the annotation service, then
 * sets a first description; later ones come through describe. The destructor undoes this in
 * reverse.
 */
#include "win32/picture_accessibility.h"

#include "messages/picture_description.h"
#include "messages/texts.h"

// The annotation property identifiers are defined where they are used.
#include <initguid.h>

#include <oleacc.h>

namespace {

const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

} // namespace

picture_accessibility::picture_accessibility(HWND picture) : picture_(picture) {
  SetWindowTextW(picture_, w(texts::picture1_name));
  // Only a successful call, S_FALSE included, must be matched by CoUninitialize, so the outcome is
  // remembered.
  com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  // Without annotations (an old or partial oleacc) the picture keeps its
  // name; only the description and the role are lost.
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&props_))))
    props_ = nullptr;
  if (props_) {
    VARIANT role{};
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_GRAPHIC;
    props_->SetHwndProp(picture_, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role);
  }
  describe(blank_picture_description());
}

picture_accessibility::~picture_accessibility() {
  // The interface has to be released before COM is closed below.
  if (props_) {
    const MSAAPROPID ids[] = {PROPID_ACC_ROLE, PROPID_ACC_DESCRIPTION};
    props_->ClearHwndProps(picture_, OBJID_CLIENT, CHILDID_SELF, ids, 2);
    props_->Release();
  }
  if (com_)
    CoUninitialize();
}

void picture_accessibility::describe(const std::u16string& text) {
  if (!props_)
    return;
  props_->SetHwndPropStr(picture_, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                         const_cast<LPWSTR>(w(text.c_str())));
  // The annotation alone is silent; this event makes a reader fetch the new text.
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, picture_, OBJID_CLIENT, CHILDID_SELF);
}

void hidden_label(HWND parent, const char16_t* text) {
  // Without WS_VISIBLE and with no size it never shows; the parent destroys it as its child.
  CreateWindowExW(0, L"STATIC", w(text), WS_CHILD | SS_LEFT, 0, 0, 0, 0, parent, nullptr,
                  GetModuleHandleW(nullptr), nullptr);
}
