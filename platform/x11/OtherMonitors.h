#pragma once
// The black covers over the monitors a full-screen form does not show on:
// override-redirect windows, so no window manager frames or moves them.
// Their input is handed to the form as if it had happened on the form.
#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/Monitors.h"
#include "platform/x11/Bitmap.h"

namespace forms::x11 {

class OtherMonitors final : public TOtherMonitors {
public:
    // `form` is the form's window and where it lies on the screen.
    OtherMonitors(Window form, const TRect& formRect);
    ~OtherMonitors() override;
    OtherMonitors(const OtherMonitors&) = delete;
    OtherMonitors& operator=(const OtherMonitors&) = delete;

    void Cover() override;
    void SetPointerHidden(bool hidden) override;
    std::vector<TMonitorCover*> Covers() override;

    // A cover, or the root window whose layout changes the covers follow.
    bool Owns(Window window) const;
    // Makes an event on a cover one on the form, the pointer's position in
    // the form's coordinates; returns false when the event was the covers'
    // own (a layout change) and is done with.
    bool Route(XEvent& event);

private:
    struct Cover_ final : TMonitorCover {
        Cover_(const TRect& rect, Window window, std::unique_ptr<TX11Canvas> canvas)
            : rect(rect), window(window), canvas(std::move(canvas)) {}
        int Width() const override { return rect.Width(); }
        int Height() const override { return rect.Height(); }
        TCanvas& Canvas() override { return *canvas; }

        TRect rect;
        Window window;
        std::unique_ptr<TX11Canvas> canvas;
    };
    void Destroy(Cover_& cover);

    Display* display_;
    Window root_;
    Window form_;
    TRect formRect_;
    Cursor hidden_ = 0;
    bool pointerHidden_ = false;
    int randrEventBase_ = -1;
    std::vector<std::unique_ptr<Cover_>> covers_;  // each kept in place: the form's code holds them for a tick
};

}  // namespace forms::x11
