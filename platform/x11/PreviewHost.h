#pragma once
// The host's preview window on X11, reached by its id, and our child window
// inside it. The host belongs to another program and may vanish at any
// moment: every request on it is made under an error trap, and an error
// means the window is gone.
#include <X11/Xlib.h>

#include <memory>

#include "platform/x11/ServerImage.h"
#include "preview/PreviewHost.h"

namespace forms::x11 {

using preview::EInvalidOperation;
using preview::TRect;

class X11PreviewHost final : public preview::PreviewHost {
public:
    X11PreviewHost(Display* display, Window host);
    ~X11PreviewHost() override;
    X11PreviewHost(const X11PreviewHost&) = delete;
    X11PreviewHost& operator=(const X11PreviewHost&) = delete;

    bool IsAlive() override;
    bool IsVisible() override;
    TRect WindowRect() override;
    bool CreateChild() override;
    bool ChildAlive() override { return child_ != 0 && !childGone_; }
    // Sends the stretched picture when the child needs it: the first time,
    // for another rectangle, or after part of it was exposed.
    void Draw(const TRect& rect) override;
    // Sleeps until the server has news; returns early once the host is
    // hidden or gone or our child is destroyed, and true once part of the
    // child was exposed.
    bool Wait(int milliseconds) override;

private:
    bool Attributes(XWindowAttributes& attrs);
    bool Handle(const XEvent& event);

    Display* display_;
    Window host_;
    Window child_ = 0;
    GC gc_ = nullptr;
    bool hostGone_ = false, childGone_ = false;
    bool exposed_ = false;
    TRect drawn_{};
    std::unique_ptr<ServerImage> image_;
};

}  // namespace forms::x11
