#pragma once
// The black covers over the monitors a full-screen form does not show on:
// borderless pop-ups without a taskbar button that never take the focus.
// Their pointer input is handed to the form, the position in the form's
// client coordinates; a key that reaches one goes to the form as well.
#include <windows.h>

#include <vector>

#include "platform/Monitors.h"

namespace forms::win32 {

class TWinOtherMonitors final : public TOtherMonitors {
public:
    // `form` is the form's window; `stayOnTop` as the form's own style.
    TWinOtherMonitors(HWND form, bool stayOnTop);
    ~TWinOtherMonitors() override;
    TWinOtherMonitors(const TWinOtherMonitors&) = delete;
    TWinOtherMonitors& operator=(const TWinOtherMonitors&) = delete;

    void Cover() override;
    // The pointer's display count of the thread hides it over the covers as
    // over the form.
    void SetPointerHidden(bool) override {}

private:
    struct TCover {
        TMonitorRect rect;
        HWND window;
    };
    static LRESULT CALLBACK CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Forward(HWND cover, UINT message, WPARAM wParam, LPARAM lParam);

    HWND form_;
    bool stayOnTop_;
    std::vector<TCover> covers_;
};

}  // namespace forms::win32
