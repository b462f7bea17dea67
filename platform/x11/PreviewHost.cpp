#include "platform/x11/PreviewHost.h"

#include <chrono>
#include <cstdint>

#include "platform/x11/Connection.h"
#include "platform/posix/Signals.h"
#include "platform/posix/Stretch.h"
#include "resources/EmbeddedPicture.h"

namespace forms::x11 {

using forms::x11::Connection;
using forms::x11::ErrorTrap;

X11PreviewHost::X11PreviewHost(Display* display, Window host) : display_(display), host_(host) {
    ErrorTrap trap(display_);
    XSelectInput(display_, host_, StructureNotifyMask);  // its unmapping and destruction wake us
    if (trap.Sync()) hostGone_ = true;
}

X11PreviewHost::~X11PreviewHost() {
    ErrorTrap trap(display_);
    image_.reset();
    if (gc_) XFreeGC(display_, gc_);
    if (child_ && !childGone_ && !hostGone_) XDestroyWindow(display_, child_);
}

bool X11PreviewHost::Attributes(XWindowAttributes& attrs) {
    if (hostGone_) return false;
    ErrorTrap trap(display_);
    if (!XGetWindowAttributes(display_, host_, &attrs) || trap.Sync()) hostGone_ = true;
    return !hostGone_;
}

bool X11PreviewHost::IsAlive() {
    XWindowAttributes attrs;
    return Attributes(attrs);
}

// Shown: mapped, and every window above it mapped too.
bool X11PreviewHost::IsVisible() {
    XWindowAttributes attrs;
    return Attributes(attrs) && attrs.map_state == IsViewable;
}

// The whole window, its border included, in screen coordinates.
TRect X11PreviewHost::WindowRect() {
    XWindowAttributes attrs;
    if (!Attributes(attrs)) return {};
    int x = 0, y = 0;
    Window child = 0;
    ErrorTrap trap(display_);
    XTranslateCoordinates(display_, host_, attrs.root, 0, 0, &x, &y, &child);
    if (trap.Sync()) return {};
    const int b = attrs.border_width;
    return {x - b, y - b, x + attrs.width + b, y + attrs.height + b};
}

bool X11PreviewHost::CreateChild() {
    XWindowAttributes attrs;
    if (!Attributes(attrs)) return false;
    ErrorTrap trap(display_);
    XSetWindowAttributes set{};
    set.event_mask = ExposureMask | StructureNotifyMask;
    // No background: the picture covers the child, and clearing would flicker.
    child_ = XCreateWindow(display_, host_, 0, 0, static_cast<unsigned>(attrs.width),
                           static_cast<unsigned>(attrs.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWEventMask, &set);
    XMapWindow(display_, child_);
    gc_ = XCreateGC(display_, child_, 0, nullptr);
    XSetGraphicsExposures(display_, gc_, False);
    if (trap.Sync()) {
        hostGone_ = true;
        return false;
    }
    image_.reset();
    return true;
}

void X11PreviewHost::Draw(const TRect& rect) {
    if (!ChildAlive()) throw EInvalidOperation("Canvas does not allow drawing");
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    if (!image_ || image_->Width() != width || image_->Height() != height) {
        XWindowAttributes attrs;
        if (!Attributes(attrs)) return;
        const std::vector<std::uint8_t> pixels = posix::StretchNearest(resources::MiniPicture(), width, height);
        image_ = std::make_unique<forms::x11::ServerImage>(display_, attrs.visual, attrs.depth,
                                                         Connection::Get().LayoutOf(attrs.visual, attrs.depth), width,
                                                         height, false);
        image_->Load(pixels.data(), static_cast<std::ptrdiff_t>(width) * 3);
    } else if (!exposed_ && drawn_ == rect) {
        return;  // nothing has disturbed what is there
    }
    ErrorTrap trap(display_);
    image_->Put(child_, gc_, rect.left, rect.top);
    if (trap.Sync()) childGone_ = true;
    drawn_ = rect;
    exposed_ = false;
}

// True for what the loop must look at at once: the host shown, hidden or
// destroyed, our child destroyed, or part of it exposed.
bool X11PreviewHost::Handle(const XEvent& event) {
    switch (event.type) {
        case DestroyNotify:
            if (event.xdestroywindow.window == host_) hostGone_ = true;
            if (event.xdestroywindow.window == child_) childGone_ = true;
            return true;
        case UnmapNotify:
        case MapNotify: return true;
        case Expose:
            if (event.xexpose.window != child_) return false;
            exposed_ = true;
            return true;
        default: return false;
    }
}

bool X11PreviewHost::Wait(int milliseconds) {
    const posix::Clock::time_point deadline = posix::Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        bool changed = false;
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            changed |= Handle(event);
        }
        if (changed || hostGone_ || childGone_ || posix::Clock::now() >= deadline) return exposed_;
        WaitForServer(display_, deadline);
    }
}

}  // namespace forms::x11

// The preview mode on X11: the host's window from its id (an X window id in
// the integer syntax), our child window inside it, MINIBMP from the program.
