/*
 * Wraps the system's BUTTON windows as check boxes and push buttons. ControlId settles the id
 * first, then the base constructor makes the child window and gives it a font, and a check box
 * sets its mark last. The mark is kept in the window alone and read back by message.
 */
#include "platform/win32/Controls.h"

#include <stdexcept>

#include "platform/LabelLayout.h"
#include "platform/win32/Gdi.h"

namespace forms::win32 {

// Only a control without a special role advances next: from 100, a check box gets 100, a cancel
// button 2 and the following plain button 101. A button marked both default and cancel gets IDOK.
int ControlId(const TComponentDesc& desc, int& next) {
    if (desc.kind == TComponentKind::Button && desc.defaultButton) return IDOK;
    if (desc.kind == TComponentKind::Button && desc.cancelButton) return IDCANCEL;
    return next++;
}

bool HasDialogControls(const TFormDesc& desc) {
    for (const TComponentDesc& c : desc.components)
        if (c.kind == TComponentKind::CheckBox || c.kind == TComponentKind::Button) return true;
    return false;
}

namespace {

DWORD StyleOf(const TComponentDesc& desc) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // The automatic style flips the mark itself on a click.
    if (desc.kind == TComponentKind::CheckBox) return style | BS_AUTOCHECKBOX;
    return style | (desc.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

}  // namespace

TWinControl::TWinControl(TComponentSite& site, const TComponentDesc& desc, int id) : id_(id) {
    // For a child window the menu argument carries the control id.
    window_ = CreateWindowExA(0, "BUTTON", desc.caption.c_str(), StyleOf(desc), desc.left, desc.top, desc.width,
                              desc.height, site.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleA(nullptr), nullptr);
    if (!window_) throw std::runtime_error("could not create the window of " + desc.name);
    font_ = CreateFontFromDesc(ComponentFont(site.FormDescription(), desc));
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

TWinControl::~TWinControl() {
    // The control uses the font without owning it, so the window goes first.
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

TWinCheckBox::TWinCheckBox(TComponentSite& site, const TComponentDesc& desc, int id)
    : TWinControl(site, desc, id), caption_(desc.caption) {
    SetChecked(desc.checked);
}

bool TWinCheckBox::Checked() const { return SendMessageA(window_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TWinCheckBox::SetChecked(bool checked) {
    SendMessageA(window_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace forms::win32
