#pragma once
// The black covers over the monitors a full-screen form does not show on:
// borderless pop-ups without a taskbar button that never take the focus.
// Their pointer input is handed to the form, the position in the form's
// client coordinates; a key that reaches one goes to the form as well. Each
// keeps whether anyone can see it, from the display's power as the form's
// window does, and what of it was erased, for the next frame to draw again.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/Monitors.h"
#include "platform/win32/Bitmap.h"

namespace forms::win32 {

// A cover: a pop-up window over one monitor.
struct TWinCover final : TMonitorCover {
    TWinCover(const TRect& rect, HWND window) : rect(rect), window(window), canvas(window) {}
    int Width() const override { return rect.Width(); }
    int Height() const override { return rect.Height(); }
    TCanvas& Canvas() override { return canvas; }
    bool Resting() const override { return rest.Resting(); }
    void LostAll() { canvas.LostAll(); }

    TRect rect;
    HWND window;
    TWinCanvas canvas;
    TRestState rest;
};

class TWinOtherMonitors final : public TCoverList<TWinCover> {
public:
    // `form` is the form's window; `stayOnTop` as the form's own style.
    TWinOtherMonitors(HWND form, bool stayOnTop);
    ~TWinOtherMonitors() override;
    TWinOtherMonitors(const TWinOtherMonitors&) = delete;
    TWinOtherMonitors& operator=(const TWinOtherMonitors&) = delete;

    bool Cover() override;
    // The pointer's display count of the thread hides it over the covers as
    // over the form.
    void SetPointerHidden(bool) override {}

private:
    static void Destroy(const TWinCover& cover);
    static LRESULT CALLBACK CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Forward(HWND cover, UINT message, WPARAM wParam, LPARAM lParam);

    HWND form_;
    bool stayOnTop_;
};

}  // namespace forms::win32
