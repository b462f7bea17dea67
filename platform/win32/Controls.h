#pragma once
// Check boxes and push buttons on Win32: the system's own BUTTON controls in
// the form's font. The form answers their notifications (WM_COMMAND) with
// the component's OnClick, and the loop lets the dialog manager handle the
// dialog keys of a form that holds them (Tab, Space, Enter, Escape): the
// default button has the id IDOK and the cancel button IDCANCEL, the ids
// the dialog manager sends for Enter and Escape.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/form.h"
#include "platform/win32/Components.h"

namespace forms::win32 {

class TWinControl {
public:
    TWinControl(TComponentSite& site, const TComponentDesc& desc, int id);
    virtual ~TWinControl();
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

    int Id() const { return id_; }
    HWND Window() const { return window_; }

protected:
    HWND window_ = nullptr;

private:
    int id_;
    HFONT font_ = nullptr;
};

class TWinCheckBox final : public TWinControl, public TCheckBox {
public:
    TWinCheckBox(TComponentSite& site, const TComponentDesc& desc, int id);
    std::string Caption() const override { return caption_; }
    bool Checked() const override;
    void SetChecked(bool checked) override;

private:
    std::string caption_;
};

class TWinButton final : public TWinControl {
public:
    using TWinControl::TWinControl;
};

// The id a control of this description gets; `next` counts the others.
int ControlId(const TComponentDesc& desc, int& next);

// True for a form that holds check boxes or buttons: its window takes part
// in the dialog manager's keys.
bool HasDialogControls(const TFormDesc& desc);

}  // namespace forms::win32
