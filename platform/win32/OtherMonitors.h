#pragma once
// The black covers over the monitors a full-screen form does not show on:
// borderless pop-ups without a taskbar button that never take the focus.
// Their pointer input is handed to the form, the position in the form's
// client coordinates; a key that reaches one goes to the form as well.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/Monitors.h"
#include "platform/win32/Bitmap.h"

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
    std::vector<TMonitorCover*> Covers() override;

private:
    struct TCover final : TMonitorCover {
        TCover(const TRect& rect, HWND window) : rect(rect), window(window), canvas(window) {}
        int Width() const override { return rect.Width(); }
        int Height() const override { return rect.Height(); }
        TCanvas& Canvas() override { return canvas; }

        TRect rect;
        HWND window;
        TWinCanvas canvas;
    };
    static void Destroy(const TCover& cover);
    static LRESULT CALLBACK CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Forward(HWND cover, UINT message, WPARAM wParam, LPARAM lParam);

    HWND form_;
    bool stayOnTop_;
    std::vector<std::unique_ptr<TCover>> covers_;  // each kept in place: the form's code holds them for a tick
};

}  // namespace forms::win32
