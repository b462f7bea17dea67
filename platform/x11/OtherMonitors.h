#pragma once
// The black covers over the monitors a full-screen form does not show on:
// override-redirect windows, so no window manager frames or moves them.
// Their input is handed to the form as if it had happened on the form. Each
// keeps whether anyone can see it, from the same events as the form's window.
#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/Monitors.h"
#include "platform/x11/Bitmap.h"

namespace forms::x11 {

// A cover: an override-redirect window over one monitor.
struct TX11Cover final : TMonitorCover {
    TX11Cover(const TRect& rect, Window window, std::unique_ptr<TX11Canvas> canvas)
        : rect(rect), window(window), canvas(std::move(canvas)) {}
    int Width() const override { return rect.Width(); }
    int Height() const override { return rect.Height(); }
    TCanvas& Canvas() override { return *canvas; }
    bool Resting() const override { return rest.Resting(); }
    void LostAll() { canvas->LostAll(); }

    TRect rect;
    Window window;
    std::unique_ptr<TX11Canvas> canvas;
    TRestState rest;
};

class OtherMonitors final : public TCoverList<TX11Cover> {
public:
    // `form` is the form's window and where it lies on the screen.
    OtherMonitors(Window form, const TRect& formRect);
    ~OtherMonitors() override;
    OtherMonitors(const OtherMonitors&) = delete;
    OtherMonitors& operator=(const OtherMonitors&) = delete;

    bool Cover() override;
    void SetPointerHidden(bool hidden) override;

    // A cover, or the root window whose layout changes the covers follow.
    bool Owns(Window window) const;
    // Makes an event on a cover one on the form, the pointer's position in
    // the form's coordinates; returns false when the event was the covers'
    // own (a layout change, what a cover lost, whether it can be seen) and
    // is done with.
    bool Route(XEvent& event);
    // What the covers' own events did to their rest since the last call; a
    // cover that came counts as woken.
    TRestChanges TakeRestChanges();

private:
    void Destroy(TX11Cover& cover);
    TX11Cover* Find(Window window) const;
    // Expose, map, unmap and visibility of a cover.
    void Watch(TX11Cover& cover, const XEvent& event);

    Display* display_;
    Window root_;
    Window form_;
    TRect formRect_;
    Cursor hidden_ = 0;
    bool pointerHidden_ = false;
    int randrEventBase_ = -1;
    TRestChanges restChanges_;
};

}  // namespace forms::x11
